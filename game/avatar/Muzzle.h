#pragma once
// Marks where the hero's shots leave the boat (and the flash the clips switch on).
#include "engine/scene/Component.h"

namespace Marova {

class Muzzle : public engine::Component {
    MAROVA_COMPONENT(Muzzle)
};

}  // namespace Marova
