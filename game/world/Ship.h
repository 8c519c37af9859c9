#pragma once
// A lane ship: sails back and forth along the children of its way object, turning at both ends.
#include "game/world/EntityLogicEx.h"

namespace Marova {

class Ship : public EntityLogicEx {
    MAROVA_COMPONENT(Ship)
public:
    float speed = 4;  // world units per second

    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    engine::Transform* nextPoint() const;
    void move(float dt);
    void arrive();

    ShipEntityData* ShipData() const { return dynamic_cast<ShipEntityData*>(m_EntityData.get()); }
};

}  // namespace Marova
