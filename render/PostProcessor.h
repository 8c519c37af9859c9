#pragma once
// The back end's render commands and the post-processing path: when passes are queued for a camera
// the frame draws into an offscreen colour target (handle 0); each pass blits through its material's
// full-screen shader; the result is copied to the window at the end. Temporary targets are pooled by
// size and all given back at the end of each camera's frame (passes need not release them).
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/RenderPipeline.h"
#include "render/ShaderProgram.h"

namespace render {

class PostProcessor : public engine::RenderCommands {
public:
    PostProcessor();
    ~PostProcessor() override;
    bool Init(bool gles, std::string& error);
    // Compiles one named full-screen shader and registers it (false with the compiler's log).
    bool CompileShader(const std::string& name, const std::string& fragmentBody, std::string& error);

    // The camera target at this size, bound for drawing.
    void BeginCamera(int width, int height);
    void BindCameraTarget();
    // Runs the queued passes whose event lies in (after, upTo].
    void RunPasses(const std::vector<engine::RenderPass*>& passes, engine::RenderContext& ctx, int after, int upTo);
    // Copies the camera target to the window and frees the temporaries.
    void FinishCamera(int windowWidth, int windowHeight);

    engine::RenderTargetHandle GetTemporaryTarget(const std::string& name, int width, int height, bool hdr) override;
    void ReleaseTemporaryTarget(engine::RenderTargetHandle target) override;
    void SetGlobalTexture(const std::string& name, engine::RenderTargetHandle target) override;
    void Blit(engine::RenderTargetHandle source, engine::RenderTargetHandle destination,
              const engine::Material* material = nullptr, int pass = 0) override;

    int BlitCount() const { return blits_; }

private:
    struct Target {
        unsigned fbo = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
        bool inUse = false;
    };
    bool Ensure(Target& t, int width, int height, bool withDepth);
    void Draw(const ShaderProgram& program, unsigned sourceTexture, int srcW, int srcH, const engine::Material* m);

    bool gles_ = false;
    ShaderProgram copy_;
    std::vector<std::unique_ptr<ShaderProgram>> programs_;
    std::vector<Target> targets_;  // [0] is the camera target
    std::vector<std::pair<std::string, int>> globals_;
    unsigned emptyVao_ = 0;
    int blits_ = 0;
};

}  // namespace render
