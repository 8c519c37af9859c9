/*
 * Makes the effect types known to the engine and hands the pipeline asset to the world's render
 * pipeline. RegisterEffectTypes has to run before LoadRenderPipeline, because the asset lists
 * renderer features that must already be registered by then.
 */
#include "game/effects/EffectTypes.h"


#include "engine/core/Log.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/VolumeComponent.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/effects/MMVignette.h"
#include "game/effects/MMVignetteRenderFeature.h"
#include "game/effects/VertexSwingAnimation.h"
#include "game/effects/VignetteCtrl.h"
#include "game/effects/VolumeCtrl.h"
#include "game/effects/ZoomBlur.h"
#include "game/effects/ZoomBlurRenderFeature.h"
#include "engine/platform/Platform.h"

namespace Marova {

void RegisterEffectTypes(engine::ComponentRegistry& registry) {
    registry.Register<VignetteCtrl>();
    registry.Register<VolumeCtrl>();
    registry.Register<VertexSwingAnimation>();
    // These four calls go to static registries and not into `registry`, so calling this function
    // for a second component registry repeats them.
    engine::VolumeComponentRegistry::Register<ZoomBlur>();
    engine::VolumeComponentRegistry::Register<MMVignette>();
    engine::RendererFeatureRegistry::Register<ZoomBlurRenderFeature>();
    engine::RendererFeatureRegistry::Register<MMVignetteRenderFeature>();
}

bool LoadRenderPipeline(engine::World& world, const std::string& assetRoot) {
    const std::string path = assetRoot + "/" + RenderPipelineAsset;
    // Checked first, so a world without a pipeline fails before the file is read or parsed.
    auto* pipeline = world.GetSystem<engine::RenderPipeline>();
    if (!pipeline) {
        engine::Log::Error(path + ": the world has no render pipeline to take its features");
        return false;
    }
    std::string text;
    if (!engine::Platform::ReadPackagedFile(path, text)) {
        engine::Log::Error(path + ": the render pipeline asset cannot be read");
        return false;
    }
    engine::json::Document doc;
    std::string error;
    if (!engine::json::Parse(text, doc, &error)) {
        engine::Log::Error(path + ": " + error);
        return false;
    }
    // doc is destroyed when this function returns, so the pipeline must not keep pointers into it
    // after Load.
    return pipeline->Load(doc, path);
}

}  // namespace Marova
