#include "game/avatar/Player.h"

#include <algorithm>

#include "framework/entity/EntityManager.h"
#include "game/avatar/EntityBullet.h"
#include "game/shell/GameEntry.h"

namespace Marova {

Player* Player::Find() {
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* e = em ? em->GetEntity(kEntityId) : nullptr;
    return e ? e->GetGameObject()->GetComponent<Player>() : nullptr;
}

void Player::AcquireBulletTarget(EntityBullet* bullet) {
    if (!bullet) return;
    const BulletEntityData* data = bullet->GetEntityData();
    if (!data) return;
    DecreaseHP(std::max(1.f, data->bulletInfo.damage - Defend));
}

void Player::DecreaseHP(float damage) {
    if (Hp <= 0) return;
    Hp -= damage;
    if (Hp <= 0) playerStatus = PlayerStatus::Dead;
}

}  // namespace Marova
