/*
 * Draws the zoom blur over the camera image. AddRenderPasses queues the pass only for a camera
 * whose blended settings are active, after giving it that camera's colour target; Execute looks
 * the settings up again, and Render sets the material values and records two blits. Create has to
 * run first, since without a pass nothing is queued.
 */
#include "game/effects/ZoomBlurRenderFeature.h"

#include "engine/pipeline/Volume.h"
#include "game/effects/ZoomBlur.h"

namespace Marova {

namespace {
// Built once: material keys and target names longer than the small-string buffer would otherwise
// take from the heap every frame.
const std::string& Key(int i) {
    static const std::string names[] = {"_FocusPower",           "_FocusDetail", "_FocusScreenPosition",
                                        "_ReferenceResolutionX", "_MainTex",     "_TempTargetZoomBlur"};
    return names[i];
}
// Indexes into the names in Key(), in the same order: MainTex is 4 and yields "_MainTex". A new
// name needs its entry at the same place in both lists.
enum { FocusPower, FocusDetail, FocusScreenPosition, ReferenceResolutionX, MainTex, TempTarget };
}  // namespace

ZoomBlurPass::ZoomBlurPass(engine::RenderPassEvent evt, const engine::Shader* shader) : RenderPass("ZoomBlur", evt) {
    if (shader) zoomBlurMaterial = std::make_unique<engine::Material>(shader);
}

ZoomBlur* ZoomBlurPass::ActiveSettings(const engine::RenderContext& ctx) const {
    // Without a shader there is no material, so this check also keeps Render from dereferencing a
    // null pointer.
    if (!zoomBlurMaterial || !ctx.postProcessing || !ctx.volumes) return nullptr;
    auto* zoomBlur = static_cast<ZoomBlur*>(ctx.volumes->Get(ZoomBlur::kTypeName));
    return zoomBlur && zoomBlur->IsActive() ? zoomBlur : nullptr;
}

void ZoomBlurPass::Execute(engine::RenderContext& ctx) {
    ZoomBlur* zoomBlur = ActiveSettings(ctx);
    if (!zoomBlur) return;
    Render(ctx, *zoomBlur);
}

void ZoomBlurPass::Render(engine::RenderContext& ctx, const ZoomBlur& zoomBlur) {
    engine::Material& m = *zoomBlurMaterial;
    m.SetFloat(Key(FocusPower), zoomBlur.focusPower.value);
    m.SetInt(Key(FocusDetail), zoomBlur.focusDetail.value);
    const engine::Vector2 focus = zoomBlur.focusScreenPosition.value;
    // The property is set as a four-part vector, so the two focus coordinates go in x and y and
    // the rest is zero.
    m.SetVector(Key(FocusScreenPosition), engine::Vector4(focus.x, focus.y, 0, 0));
    m.SetInt(Key(ReferenceResolutionX), zoomBlur.referenceResolutionX.value);
    // Counted before the test for commands, so RenderCount() also rises in headless runs.
    ++renders_;
    if (!ctx.commands) return;  // headless: the values are set, nothing draws
    engine::RenderCommands& cmd = *ctx.commands;
    const engine::RenderTargetHandle source = Target();
    cmd.SetGlobalTexture(Key(MainTex), source);
    // Given back with the camera's other temporaries at the end of its frame.
    const engine::RenderTargetHandle temp =
        cmd.GetTemporaryTarget(Key(TempTarget), ctx.pixelWidth, ctx.pixelHeight, false);
    // The plain copy has to come first: the next blit reads it while writing the blurred image
    // over source.
    cmd.Blit(source, temp);
    cmd.Blit(temp, source, &m, 0);
}

void ZoomBlurRenderFeature::Create() {
    zoomBlurPass = AddPass<ZoomBlurPass>(engine::RenderPassEvent::BeforeRenderingPostProcessing,
                                         FindShaderOnce(ZoomBlurPass::kShaderName));
}

void ZoomBlurRenderFeature::AddRenderPasses(engine::RenderPassQueue& queue, engine::RenderContext& ctx) {
    if (!zoomBlurPass || !zoomBlurPass->ActiveSettings(ctx)) return;
    // Set again each time the pass is queued, because one pass serves every camera and the colour
    // target comes from the current context.
    zoomBlurPass->Setup(ctx.cameraColorTarget);
    queue.Enqueue(zoomBlurPass);
}

}  // namespace Marova
