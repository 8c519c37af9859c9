#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerMaterial : public engine::Component {
    MAROVA_COMPONENT(PlayerMaterial)
public:
    void initMaterial() {}  // restores the bag from "Player.Material"; the stores issue fills it
};

}  // namespace Marova
