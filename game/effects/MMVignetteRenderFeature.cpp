/*
 * Tints the camera image through the vignette material. For each camera AddRenderPasses checks
 * that the pass has active settings, gives it the colour target and queues it; Execute checks
 * again and then draws. Read has to come before Create, because the pass receives its event when
 * it is made and a later change of evt does not reach it.
 */
#include "game/effects/MMVignetteRenderFeature.h"

#include "engine/core/Log.h"
#include "engine/pipeline/Volume.h"
#include "game/effects/MMVignette.h"

namespace Marova {

namespace {
const std::string& Key(int i) {
    static const std::string names[] = {"_Intensity", "_Smoothness", "_Color", "_MainTex", "_TempTargetVignette"};
    return names[i];
}
// Indexes into the names in Key(), in the same order: ColorName is 2 and yields "_Color". Change
// both lists together, or values go to the wrong shader property; Key() does no range check.
enum { Intensity, Smoothness, ColorName, MainTex, TempTarget };
}  // namespace

MMVignettePass::MMVignettePass(engine::RenderPassEvent evt, const engine::Shader* shader)
    : RenderPass("MMVignette", evt) {
    if (shader) vignetteMaterial = std::make_unique<engine::Material>(shader);
}

MMVignette* MMVignettePass::ActiveSettings(const engine::RenderContext& ctx) const {
    if (!vignetteMaterial || !ctx.postProcessing || !ctx.volumes) return nullptr;
    // The lookup uses MMVignette's own type name, which is what justifies the static_cast.
    auto* vignette = static_cast<MMVignette*>(ctx.volumes->Get(MMVignette::kTypeName));
    return vignette && vignette->IsActive() ? vignette : nullptr;
}

void MMVignettePass::Execute(engine::RenderContext& ctx) {
    MMVignette* vignette = ActiveSettings(ctx);
    if (!vignette) return;
    Render(ctx, *vignette);
}

void MMVignettePass::Render(engine::RenderContext& ctx, const MMVignette& vignette) {
    engine::Material& m = *vignetteMaterial;
    m.SetFloat(Key(Intensity), vignette.intensity.value);
    m.SetFloat(Key(Smoothness), vignette.smoothness.value);
    m.SetColor(Key(ColorName), vignette.color.value);
    ++renders_;
    if (!ctx.commands) return;
    engine::RenderCommands& cmd = *ctx.commands;
    const engine::RenderTargetHandle source = Target();
    cmd.SetGlobalTexture(Key(MainTex), source);
    // The second blit writes to source, so it has to read from a copy; a target should not be
    // sampled while it is drawn to.
    const engine::RenderTargetHandle temp =
        cmd.GetTemporaryTarget(Key(TempTarget), ctx.pixelWidth, ctx.pixelHeight, true);
    cmd.Blit(source, temp);
    cmd.Blit(temp, source, &m, 0);
    cmd.ReleaseTemporaryTarget(temp);
}

void MMVignetteRenderFeature::Read(const engine::json::Value& v, const std::string& source) {
    // A missing "evt" quietly keeps the current event, while one that is not an integer is logged
    // and keeps it too.
    const engine::json::Value* e = v.IsObject() ? engine::json::Member(v, "evt") : nullptr;
    if (!e) return;
    if (!e->IsInt()) {
        engine::Log::Error(source +
                           ": MMVignetteRenderFeature: field 'evt' must be a render pass event value (e.g. 500)");
        return;
    }
    evt = static_cast<engine::RenderPassEvent>(e->GetInt());
}

void MMVignetteRenderFeature::Create() {
    m_ScriptablePass = AddPass<MMVignettePass>(evt, FindShaderOnce(MMVignettePass::kShaderName));
}

void MMVignetteRenderFeature::AddRenderPasses(engine::RenderPassQueue& queue, engine::RenderContext& ctx) {
    if (!m_ScriptablePass || !m_ScriptablePass->ActiveSettings(ctx)) return;
    m_ScriptablePass->Setup(ctx.cameraColorTarget);
    queue.Enqueue(m_ScriptablePass);
}

}  // namespace Marova
