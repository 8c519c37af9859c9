/*
 * Runs a custom full-screen pass through the render pipeline and checks the picture with a missing
 * shader, a working one and a feature switched off. The feature looks its shader up by name when
 * it is created and hands the result to the pass, which builds a material only if there is one.
 * Each frame the pass copies the camera target aside and draws it back through that material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/pipeline/PipelineComponents.h"
#include "engine/pipeline/RenderPipeline.h"
#include "render/PostProcessor.h"
#include "render/PostShaders.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;

namespace {
// A full-screen pass as the game's effects make them: copy the camera target aside, draw it back
// through the material.
class BlitPass : public engine::RenderPass {
public:
    BlitPass(const engine::Shader* shader, engine::RenderPassEvent evt) : RenderPass("Blit", evt) {
        // Without a shader the material stays null and Execute returns before issuing commands,
        // leaving the camera target as it was.
        if (shader) material = std::make_unique<engine::Material>(shader);
    }
    void Execute(engine::RenderContext& ctx) override {
        if (!material || !ctx.commands || !ctx.postProcessing) return;
        material->SetFloat("_Amount", 1.0f);
        ctx.commands->SetGlobalTexture("_MainTex", Target());
        engine::RenderTargetHandle tmp =
            ctx.commands->GetTemporaryTarget("_Temp", ctx.pixelWidth, ctx.pixelHeight, false);
        // A target cannot be sampled reliably while it is being drawn into, so the shader's input
        // is a copy.
        ctx.commands->Blit(Target(), tmp);
        ctx.commands->Blit(tmp, Target(), material.get());
        ctx.commands->ReleaseTemporaryTarget(tmp);
    }
    std::unique_ptr<engine::Material> material;
};

class BlitFeature : public engine::RendererFeature {
    MAROVA_RENDERER_FEATURE(BlitFeature)
public:
    explicit BlitFeature(const char* shader) : shaderName(shader) {}
    void Create() override {
        pass = AddPass<BlitPass>(FindShaderOnce(shaderName), engine::RenderPassEvent::BeforeRenderingPostProcessing);
    }
    // Only the pointer is kept, so the name must outlive the feature; the tests pass string
    // literals.
    const char* shaderName;
    BlitPass* pass = nullptr;
};

class PostProcessorTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::InstallPipeline(world);
        MakeCamera();
        MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
    }
};
}  // namespace

TEST_F(PostProcessorTest, MissingShaderRendersTheFrameWithoutThePass) {
    int shaderErrors = 0;
    int h = engine::Log::AddListener([&](engine::LogLevel l, std::string_view t) {
        shaderErrors += l == engine::LogLevel::Error && t == "Shader not found.";
    });
    world.GetSystem<engine::RenderPipeline>()->AddFeature(std::make_unique<BlitFeature>("PostEffect/NoSuchShader"));
    // More than one frame is drawn to show that the error is not repeated per frame.
    for (int i = 0; i < 3; ++i) Draw();
    engine::Log::RemoveListener(h);
    EXPECT_EQ(shaderErrors, 1);
    // The pass is still added without a material, so the frame goes offscreen and must reach the
    // window unchanged.
    EXPECT_TRUE(render::test::SharedWindow().renderer.LastFrameOffscreen());
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(3, 3)));
}

TEST_F(PostProcessorTest, NamedShaderRunsAsAFullScreenPass) {
    // The body declares only _Amount, so _MainTex, uv and fragColor have to be supplied around it.
    render::AddPostShader("Test/Invert", R"(
uniform float _Amount;
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0);
}
)");
    world.GetSystem<engine::RenderPipeline>()->AddFeature(std::make_unique<BlitFeature>("Test/Invert"));
    Draw();
    Rgba centre = At(kWidth / 2, kHeight / 2), corner = At(3, 3);
    // With _Amount at 1 each channel becomes 1 minus itself: the background (0, 0, 255) turns into
    // (255, 255, 0), and a red below 100 means the lit box had more than 155.
    EXPECT_LT(centre.r, 100);  // (lit) red turned cyan
    EXPECT_GT(centre.g, 200);
    EXPECT_GT(corner.r, 245);  // blue turned yellow
    EXPECT_LT(corner.b, 10);
    // Switched off, the frame goes straight to the window again.
    world.GetSystem<engine::RenderPipeline>()->Features().back()->isActive = false;
    Draw();
    EXPECT_FALSE(render::test::SharedWindow().renderer.LastFrameOffscreen());
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
}
