#pragma once
// Hit-point bars over the hero and the monsters: one per follower record, shown again on each hit.
#include <memory>

#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class HPBarItem;

class HPBarComponent : public BaseBarComponent {
    MAROVA_COMPONENT(HPBarComponent)
public:
    std::string getPoolName() const override { return "HPBarItem"; }
    // camp 0 the hero's side, 1 the monsters'.
    HPBarItem* ShowHPBar(std::shared_ptr<EntityDataFollower> entityData, float fromHPRatio, float toHPRatio, int camp);
};

}  // namespace Marova
