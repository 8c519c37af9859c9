#pragma once
// The hero's entity logic: fight values, the state machine, gathering, shooting, regions and the
// guidance arrow. Entity 999; every other part reaches it through the entity manager.
#include "engine/math/Math.h"
#include "game/data/Enums.h"
#include "game/world/EntityLogicEx.h"

namespace Marova {

class EntityBullet;
class EntityMonster;

class Player : public EntityLogicEx {
    MAROVA_COMPONENT(Player)
public:
    static constexpr int kEntityId = 999;

    float AttackInterval = 0;
    float attackRange = 0;
    float Attack = 0;
    float Hp = 0;
    float maxHp = 0;
    float Defend = 0;
    PlayerStatus playerStatus = PlayerStatus::Idle;

    float HPRatio() const { return maxHp == 0 ? 0.f : Hp / maxHp; }

    // Damage from a foreign bullet that touched the reach: at least 1 after defence.
    void AcquireBulletTarget(EntityBullet* bullet);
    // Full damage, no defence (melee hits call this directly).
    void DecreaseHP(float damage);

    // The hero's logic, when the hero is shown.
    static Player* Find();
};

}  // namespace Marova
