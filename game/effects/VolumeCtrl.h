#pragma once
// On the scene object "Volume": the hero's hook for a screen effect when it is hit. The hit effect
// was taken out of the game; the call stays and does nothing.
#include "engine/scene/Component.h"

namespace Marova {

class VolumeCtrl : public engine::Component {
    MAROVA_COMPONENT(VolumeCtrl)
public:
    static constexpr const char* ObjectName = "Volume";
    void TriggerVignette() {}
};

}  // namespace Marova
