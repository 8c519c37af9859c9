#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerCity : public engine::Component {
    MAROVA_COMPONENT(PlayerCity)
public:
    void initCity() {}  // restores cities and their properties; the stores issue fills it
};

}  // namespace Marova
