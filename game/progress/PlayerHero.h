#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class PlayerHero : public engine::Component {
    MAROVA_COMPONENT(PlayerHero)
public:
    void initHero() {}  // restores the hero's rank; the stores issue fills it
};

}  // namespace Marova
