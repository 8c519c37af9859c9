#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class GatherBarComponent : public engine::Component {
    MAROVA_COMPONENT(GatherBarComponent)
};

}  // namespace Marova
