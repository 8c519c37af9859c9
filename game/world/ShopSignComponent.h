#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class ShopSignComponent : public engine::Component {
    MAROVA_COMPONENT(ShopSignComponent)
};

}  // namespace Marova
