#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class ADSignComponent : public engine::Component {
    MAROVA_COMPONENT(ADSignComponent)
};

}  // namespace Marova
