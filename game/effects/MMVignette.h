#pragma once
// Coloured vignette settings, blended by the volume system. The colour's alpha says how much of it
// reaches the screen, so the defaults darken nothing.
#include "engine/pipeline/VolumeComponent.h"

namespace Marova {

class MMVignette : public engine::VolumeComponent {
    MAROVA_VOLUME_COMPONENT(MMVignette)
public:
    MMVignette() {
        AddParameter("intensity", intensity);
        AddParameter("smoothness", smoothness);
        AddParameter("color", color);
    }

    engine::FloatParameter intensity{15.0f};
    engine::FloatParameter smoothness{0.0f};
    engine::ColorParameter color{engine::Color{0, 0, 0, 0}};

    bool IsActive() const override { return intensity.value > 0; }
    bool IsTileCompatible() const { return false; }
};

}  // namespace Marova
