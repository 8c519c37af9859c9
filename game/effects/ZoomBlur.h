#pragma once
// Radial zoom blur settings, blended by the volume system; the pass reads the camera's blended copy.
#include "engine/pipeline/VolumeComponent.h"

namespace Marova {

class ZoomBlur : public engine::VolumeComponent {
    MAROVA_VOLUME_COMPONENT(ZoomBlur)
public:
    ZoomBlur() {
        AddParameter("focusPower", focusPower);
        AddParameter("focusDetail", focusDetail);
        AddParameter("focusScreenPosition", focusScreenPosition);
        AddParameter("referenceResolutionX", referenceResolutionX);
    }

    engine::FloatParameter focusPower{0.0f};
    engine::IntParameter focusDetail{5};
    engine::Vector2Parameter focusScreenPosition{engine::Vector2(0, 0)};
    engine::IntParameter referenceResolutionX{1334};

    bool IsActive() const override { return focusPower.value > 0; }
    bool IsTileCompatible() const { return false; }
};

}  // namespace Marova
