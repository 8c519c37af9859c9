#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerEquip : public engine::Component {
    MAROVA_COMPONENT(PlayerEquip)
public:
    void initEquip() {}  // restores the three tools; the stores issue fills it
};

}  // namespace Marova
