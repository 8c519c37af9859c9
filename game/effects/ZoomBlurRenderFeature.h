#pragma once
// The zoom blur's place in the render pipeline: a pass that copies the camera target aside and draws
// it back through "PostEffect/ZoomBlur" with the blended ZoomBlur values, and the feature that makes
// the pass (before post-processing) and queues it for each camera.
#include <memory>
#include <string>

#include "engine/pipeline/RenderPipeline.h"

namespace Marova {

class ZoomBlur;

class ZoomBlurPass : public engine::RenderPass {
public:
    static constexpr const char* kShaderName = "PostEffect/ZoomBlur";
    // The name the frame's recorded work goes under (captures, profiling).
    static constexpr const char* kRenderTag = "Render ZoomBlur Effects";

    // shader: null when it is missing; the pass then never renders.
    ZoomBlurPass(engine::RenderPassEvent evt, const engine::Shader* shader);

    // The blended settings when this pass has something to draw for ctx, else null.
    ZoomBlur* ActiveSettings(const engine::RenderContext& ctx) const;
    void Execute(engine::RenderContext& ctx) override;

    const engine::Material* GetMaterial() const { return zoomBlurMaterial.get(); }
    // Times the effect was drawn (the pass did any work).
    int RenderCount() const { return renders_; }

private:
    void Render(engine::RenderContext& ctx, const ZoomBlur& zoomBlur);
    std::unique_ptr<engine::Material> zoomBlurMaterial;
    int renders_ = 0;
};

class ZoomBlurRenderFeature : public engine::RendererFeature {
    MAROVA_RENDERER_FEATURE(ZoomBlurRenderFeature)
public:
    void Create() override;
    // Queues the pass only when it would draw, so an idle blur keeps the frame on the direct path.
    void AddRenderPasses(engine::RenderPassQueue& queue, engine::RenderContext& ctx) override;
    ZoomBlurPass* Pass() const { return zoomBlurPass; }

private:
    ZoomBlurPass* zoomBlurPass = nullptr;
};

}  // namespace Marova
