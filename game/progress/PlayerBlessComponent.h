#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerBlessComponent : public engine::Component {
    MAROVA_COMPONENT(PlayerBlessComponent)
public:
    float dt = 0;  // seconds since the last blessing tick
    void initHexBless() {}  // restores the blessing boxes; the stores issue fills it
};

}  // namespace Marova
