#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class BuildInfoComponent : public engine::Component {
    MAROVA_COMPONENT(BuildInfoComponent)
public:
    void initBuilds() {}  // restores node stock; the stores issue fills it
};

}  // namespace Marova
