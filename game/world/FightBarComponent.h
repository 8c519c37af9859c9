#pragma once
// Damage numbers over the hero and the monsters; none before the game has started.
#include <cstdint>
#include <memory>

#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class FightBarItem;

class FightBarComponent : public BaseBarComponent {
    MAROVA_COMPONENT(FightBarComponent)
public:
    std::string getPoolName() const override { return "fightBarItem"; }
    // keepFollow is not passed on: damage numbers always drift up.
    FightBarItem* ShowBar(std::shared_ptr<EntityDataFollower> entityData, std::int32_t number, bool keepFollow = false);
};

}  // namespace Marova
