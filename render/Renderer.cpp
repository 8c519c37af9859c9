/*
 * Builds the rendering subsystems and drives a frame through them. Render collects the passes of
 * the active pipeline features and sorts them by event; if there are any, the scene goes into the
 * post-processor's target, otherwise straight to the window. Passes run before, between and after
 * the opaque and transparent draws, then the target is copied to the window and the UI is drawn on
 * top, untouched by effects. Init has to succeed first, since Render uses the subsystems without
 * checking them.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/World.h"
#include "render/EffectShaders.h"
#include "render/GL.h"
#include "render/PostProcessor.h"
#include "render/TextureCache.h"
#include "render/UIRenderer.h"
#include "render/WorldRenderer.h"

namespace render {

// Defined here, where the subsystem types are complete, as the unique_ptr members need.
Renderer::Renderer() = default;

Renderer::~Renderer() {
    // GL objects go before the table is gone.
    ui_.reset();
    world_.reset();
    post_.reset();
    // Last, because the UI and world renderers were given a reference to this cache in Init.
    textures_.reset();
}

bool Renderer::Init(const RendererConfig& config, std::string& error) {
    if (!GLLoaded() && !LoadGL(error)) return false;
    textures_ = std::make_unique<TextureCache>();
    textures_->SetRoot(config.assetRoot);
    world_ = std::make_unique<WorldRenderer>();
    if (!world_->Init(config.gles, *textures_, error)) return false;
    ui_ = std::make_unique<UIRenderer>();
    if (!ui_->Init(config.gles, *textures_, error)) return false;
    post_ = std::make_unique<PostProcessor>();
    AddEffectShaders();  // compiled by the post-processor's Init, before any feature looks for them
    if (!post_->Init(config.gles, error)) return false;
    return true;
}

void Renderer::Finish() {
    gl.Finish();
}

void Renderer::Render(engine::World& world, int w, int h, float time) {
    engine::Camera* cam = engine::Camera::Main();
    queue_.Clear();
    engine::RenderContext ctx;
    ctx.camera = cam;
    ctx.pixelWidth = w;
    ctx.pixelHeight = h;
    ctx.commands = post_.get();
    if (auto* vm = world.GetSystem<engine::VolumeManager>()) ctx.volumes = &vm->Stack();
    auto* pipeline = world.GetSystem<engine::RenderPipeline>();
    passes_.clear();
    if (cam && pipeline) {
        // As RenderPipeline::CollectPasses, sorted here by insertion so a frame takes nothing from the heap.
        for (const auto& f : pipeline->Features())
            if (f->isActive) f->AddRenderPasses(queue_, ctx);
        for (engine::RenderPass* p : queue_.Passes()) {
            passes_.push_back(p);
            // The strict comparison keeps passes with equal events in the order they were queued:
            // events 3, 1, 3 become 1, 3, 3 with the first 3 still ahead.
            for (size_t i = passes_.size() - 1; i > 0 && static_cast<int>(passes_[i - 1]->renderPassEvent) >
                                                             static_cast<int>(passes_[i]->renderPassEvent);
                 --i)
                std::swap(passes_[i - 1], passes_[i]);
        }
    }
    offscreen_ = !passes_.empty();

    if (offscreen_) {
        post_->BeginCamera(w, h);
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, w, h);
    }
    engine::Color bg = cam ? cam->backgroundColor : engine::Color{0, 0, 0, 1};
    // glClear obeys the scissor test and the write masks, so state left from earlier drawing could
    // leave parts uncleared. It ignores the viewport, so the area outside the camera's rectangle
    // gets the background too.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(bg.r, bg.g, bg.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        // The camera's viewport rectangle of the screen.
        const engine::Rect& r = cam->rect;
        // On a 1280x720 target, the rectangle (0.5, 0, 0.5, 1) gives x 640, y 0 and size 640x720.
        auto viewport = [&] {
            gl.Viewport(static_cast<int>(r.x * w), static_cast<int>(r.y * h),
                        std::max(1, static_cast<int>(r.width * w)), std::max(1, static_cast<int>(r.height * h)));
        };
        viewport();
        world_->Prepare(world, *cam, time);
        auto passes = [&](engine::RenderPassEvent after, engine::RenderPassEvent upTo) {
            if (!offscreen_) return;
            post_->RunPasses(passes_, ctx, static_cast<int>(after), static_cast<int>(upTo));
            // RunPasses may have reset the viewport to the full target, so the camera's rectangle
            // is applied again.
            viewport();
        };
        // Starting from -1 lets a pass with event 0 run; the large bound in the last call takes in
        // events after the transparent stage.
        passes(static_cast<engine::RenderPassEvent>(-1), engine::RenderPassEvent::BeforeRenderingOpaques);
        world_->DrawOpaque();
        passes(engine::RenderPassEvent::BeforeRenderingOpaques, engine::RenderPassEvent::BeforeRenderingTransparents);
        world_->DrawTransparent();
        passes(engine::RenderPassEvent::BeforeRenderingTransparents, static_cast<engine::RenderPassEvent>(1 << 20));
    }
    // Leaves the window's framebuffer bound, which the UI then draws into.
    if (offscreen_) post_->FinishCamera(w, h);
    ui_->Draw(world, w, h);
}

}  // namespace render
