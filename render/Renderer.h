#pragma once
// Draws a world's frame into the window's back buffer: the main camera's view of the scene graph
// (with the render pipeline's passes at their points of the frame), then the screen-space UI.
// Needs a current GL context (Window::Open) before Init.
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/RenderPipeline.h"

namespace engine {
class World;
}

namespace render {

class TextureCache;
class WorldRenderer;
class UIRenderer;
class PostProcessor;

struct RendererConfig {
    bool gles = false;      // the context is ES 3.0 (Window::IsGles)
    std::string assetRoot;  // textures and sprites are read below it
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads GL, builds the shaders and registers the named full-screen shaders. False with a reason.
    bool Init(const RendererConfig& config, std::string& error);
    // The world must be current. drawable: the window's pixel size.
    void Render(engine::World& world, int drawableWidth, int drawableHeight, float timeSeconds);

    // Waits until the GPU (or the software rasteriser) finished the frame; for measurements.
    void Finish();

    WorldRenderer& World() { return *world_; }
    UIRenderer& UI() { return *ui_; }
    PostProcessor& Post() { return *post_; }
    TextureCache& Textures() { return *textures_; }
    // True when the last frame went through the offscreen target (passes were queued).
    bool LastFrameOffscreen() const { return offscreen_; }

private:
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UIRenderer> ui_;
    std::unique_ptr<PostProcessor> post_;
    engine::RenderPassQueue queue_;
    std::vector<engine::RenderPass*> passes_;  // queue_ sorted by event
    bool offscreen_ = false;
};

}  // namespace render
