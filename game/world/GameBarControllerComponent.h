#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class GameBarControllerComponent : public engine::Component {
    MAROVA_COMPONENT(GameBarControllerComponent)
public:
    void hideBar() {}  // hides the world bars; the world issue fills it
    void showBar() {}  // shows the world bars and arms the tutorial; the world issue fills it
};

}  // namespace Marova
