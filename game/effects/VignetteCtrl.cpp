/*
 * Finds a volume profile from the scene values and copies intensity and smoothness into its
 * vignette each frame. Read either builds the profile at once or leaves a callback that takes it
 * from a Volume later, so Update has to accept an empty volumeProfile until then.
 */
#include "game/effects/VignetteCtrl.h"

#include "engine/core/Log.h"
#include "engine/pipeline/Volume.h"
#include "engine/pipeline/VolumeProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/effects/MMVignette.h"

namespace Marova {

void VignetteCtrl::Update() {
    if (!volumeProfile) return;
    // The cached vignette belongs to the profile it was found in, so a replaced profile forces a
    // new lookup.
    if (vignetteProfile != volumeProfile.get()) {
        vignette = nullptr;
        vignetteProfile = volumeProfile.get();
    }
    // A failed lookup is not remembered: it is tried again next frame, so a vignette added to the
    // profile later is still found.
    if (!vignette && !volumeProfile->TryGet(vignette)) return;
    vignette->intensity.value = intensity;
    vignette->smoothness.value = smoothness;
}

void VignetteCtrl::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    intensity = engine::json::GetFloat(v, "intensity", intensity);
    smoothness = engine::json::GetFloat(v, "smoothness", smoothness);
    const engine::json::Value* p = engine::json::Member(v, "volumeProfile");
    if (!p) return;
    const std::string source = ctx.SourceName() + ": VignetteCtrl";
    if (p->IsObject()) {
        volumeProfile = engine::VolumeProfile::FromJson(*p, source);
    } else if (p->IsString()) {
        // The profile a Volume of the scene applies ("." for this object's): both see the same values.
        auto take = [this, source](engine::GameObject* go) {
            engine::Volume* volume = go ? go->GetComponent<engine::Volume>() : nullptr;
            if (go && !volume) engine::Log::Error(source + ": field 'volumeProfile' names an object without a Volume");
            if (volume) volumeProfile = volume->profile;
        };
        // The object's components are looked up in the deferred call and not here, because its
        // Volume may not have been loaded yet at this point.
        if (std::string_view(p->GetString()) == ".")
            ctx.Defer([this, take](engine::LoadContext&) { take(GetGameObject()); });
        else
            ctx.RefLater(v, "volumeProfile", take);
    } else {
        engine::Log::Error(source + ": field 'volumeProfile' must be a profile object or the path of a Volume");
    }
}

}  // namespace Marova
