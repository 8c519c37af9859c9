#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerShipLane : public engine::Component {
    MAROVA_COMPONENT(PlayerShipLane)
public:
    void initShipLane() {}  // restores the lanes; the stores issue fills it
};

}  // namespace Marova
