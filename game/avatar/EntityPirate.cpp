/*
 * Answers the clip's fight event with one fixed sound and bullet.
 */
#include "game/avatar/EntityPirate.h"

#include "game/data/Enums.h"

namespace Marova {

void EntityPirate::Attack() {
    PlayFightSound("Fighting");
    FireBullet(static_cast<int>(EnumEntity::PirateBullet));
}

}  // namespace Marova
