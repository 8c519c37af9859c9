#pragma once
// What the fights share: the monsters' status, how a bullet flies and what it carries.
#include <cstdint>

#include "engine/math/Math.h"
#include "game/world/EntityData.h"

namespace Marova {

enum class MonsterStatus : std::int32_t { Patrol = 0, Fighting = 1, Dead = 2 };

// Straight flight or an arc that ends at the target.
enum class MoveTye : std::int32_t { Tagnent = 0, Parabola = 1 };

struct BulletInfo {
    std::int32_t ownerEntityId = 0;
    float damage = 0;
    float speed = 0;            // along the straight line to the target; 10 when not positive
    std::int32_t ignoreMask = 0;  // a layer number: the shooter's own layer never stops the bullet
};

class BulletEntityData : public EntityData {
public:
    using EntityData::EntityData;
    engine::Vector3 targetPosition{0};
    BulletInfo bulletInfo;
};

}  // namespace Marova
