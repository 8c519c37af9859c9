#pragma once
// Drives a volume profile's vignette from the scene: every frame writes its intensity and smoothness
// into the profile's MMVignette (found once per profile). Only the values are written: a profile
// whose vignette does not override them keeps blending its defaults.
// Scene values: {"volumeProfile": {"components": [...]} | "." (this object's Volume) | "path/of/a/Volume", "intensity":
// 10,
//                "smoothness": 0.25}
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class VolumeProfile;
}

namespace Marova {

class MMVignette;

class VignetteCtrl : public engine::Component {
    MAROVA_COMPONENT(VignetteCtrl)
public:
    std::shared_ptr<engine::VolumeProfile> volumeProfile;
    float intensity = 10;
    float smoothness = 0.25f;

    void Update() override;
    void Read(const engine::json::Value& v, engine::LoadContext& ctx) override;
    MMVignette* Vignette() const { return vignette; }

private:
    MMVignette* vignette = nullptr;
    const engine::VolumeProfile* vignetteProfile = nullptr;  // the profile vignette was found in
};

}  // namespace Marova
