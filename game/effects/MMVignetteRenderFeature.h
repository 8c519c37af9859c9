#pragma once
// The vignette's place in the render pipeline: a pass that copies the camera target aside and draws
// it back through "PostEffect/MMVignette" with the blended MMVignette values, and the feature that
// makes the pass at its configured point of the frame ("evt" in the pipeline asset, default after
// the transparent objects) and queues it for each camera.
#include <memory>
#include <string>

#include "engine/pipeline/RenderPipeline.h"

namespace Marova {

class MMVignette;

class MMVignettePass : public engine::RenderPass {
public:
    static constexpr const char* kShaderName = "PostEffect/MMVignette";
    // The name the frame's recorded work goes under (captures, profiling).
    static constexpr const char* kRenderTag = "Render MMVignette Effects";

    // shader: null when it is missing; the pass then never renders.
    MMVignettePass(engine::RenderPassEvent evt, const engine::Shader* shader);

    // The blended settings when this pass has something to draw for ctx, else null.
    MMVignette* ActiveSettings(const engine::RenderContext& ctx) const;
    void Execute(engine::RenderContext& ctx) override;

    const engine::Material* GetMaterial() const { return vignetteMaterial.get(); }
    int RenderCount() const { return renders_; }

private:
    void Render(engine::RenderContext& ctx, const MMVignette& vignette);
    std::unique_ptr<engine::Material> vignetteMaterial;
    int renders_ = 0;
};

class MMVignetteRenderFeature : public engine::RendererFeature {
    MAROVA_RENDERER_FEATURE(MMVignetteRenderFeature)
public:
    engine::RenderPassEvent evt = engine::RenderPassEvent::AfterRenderingTransparents;

    // {"evt": 500} (the event's value).
    void Read(const engine::json::Value& v, const std::string& source) override;
    void Create() override;
    // Queues the pass only when it would draw.
    void AddRenderPasses(engine::RenderPassQueue& queue, engine::RenderContext& ctx) override;
    MMVignettePass* Pass() const { return m_ScriptablePass; }

private:
    MMVignettePass* m_ScriptablePass = nullptr;
};

}  // namespace Marova
