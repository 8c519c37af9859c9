#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class MiniGameComponent : public engine::Component {
    MAROVA_COMPONENT(MiniGameComponent)
public:
    void init() {}  // prepares the fishing game; the fishing issue fills it
};

}  // namespace Marova
