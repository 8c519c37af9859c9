#pragma once
// Effects that only ride along: EntityFollow keeps to a transform; EntityRay (fishing lines) is
// driven entirely by its owner.
#include "game/world/EntityLogicEx.h"

namespace Marova {

class EntityFollow : public EntityLogicEx {
    MAROVA_COMPONENT(EntityFollow)
public:
    EntityDataFollower* entityDataFollower = nullptr;

    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

class EntityRay : public EntityLogicEx {
    MAROVA_COMPONENT(EntityRay)
};

}  // namespace Marova
