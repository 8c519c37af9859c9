#pragma once
// Every shot of the fights: flies from the shooter to a point and bursts on the first collider
// that is not the shooter's. The struck side deals the damage through its own trigger.
#include "game/avatar/CombatData.h"
#include "game/world/EntityTriggerable.h"

namespace Marova {

class EntityBullet : public EntityTriggerable {
    MAROVA_COMPONENT(EntityBullet)
public:
    const BulletEntityData* GetEntityData() const { return static_cast<const BulletEntityData*>(m_EntityData.get()); }
};

}  // namespace Marova
