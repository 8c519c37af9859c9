#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerExchange : public engine::Component {
    MAROVA_COMPONENT(PlayerExchange)
public:
    void initExchange() {}  // restores running orders; the stores issue fills it
};

}  // namespace Marova
