#pragma once
// A monster that always shoots, whatever its row's attack type says.
#include "game/avatar/EntityMonster.h"

namespace Marova {

class EntityPirate : public EntityMonster {
    MAROVA_COMPONENT(EntityPirate)
public:
    void Attack() override;
};

}  // namespace Marova
