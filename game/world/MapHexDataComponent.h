#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class MapHexDataComponent : public engine::Component {
    MAROVA_COMPONENT(MapHexDataComponent)
public:
    void InitData() {}  // restores the map progress; the stores issue fills it
};

}  // namespace Marova
