#pragma once
// The screen effects' types: components content can name (VignetteCtrl, VolumeCtrl,
// VertexSwingAnimation), the volume settings profiles can list (ZoomBlur, MMVignette) and the
// renderer features a pipeline asset can list (ZoomBlurRenderFeature, MMVignetteRenderFeature).
#include <string>

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace Marova {

void RegisterEffectTypes(engine::ComponentRegistry& registry);

// The game's render pipeline asset, below the asset folder.
constexpr const char* RenderPipelineAsset = "Assets/Main/Settings/RenderPipeline.json";
// Adds the features of the pipeline asset to the world's render pipeline (only windowed runs need
// it: the features look their shaders up when they are made). False with an error line when the
// asset is missing or bad.
bool LoadRenderPipeline(engine::World& world, const std::string& assetRoot);

}  // namespace Marova
