/*
 * Checks how render features turn into a sorted queue of passes and what happens when their shader
 * is missing. The test feature reads its event from JSON, then creates one pass, which gets a
 * material if the shader lookup succeeds. The shader registry and the log are shared between
 * tests, so the tests clear the registry and remove their listener.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/pipeline/PipelineComponents.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
class TintPass : public RenderPass {
public:
    TintPass(const Shader* shader, RenderPassEvent evt) : RenderPass("Tint", evt) {
        if (shader) material = std::make_unique<Material>(shader);
    }
    std::unique_ptr<Material> material;
};

class TintFeature : public RendererFeature {
    MAROVA_RENDERER_FEATURE(TintFeature)
public:
    RenderPassEvent evt = RenderPassEvent::AfterRenderingTransparents;
    TintPass* pass = nullptr;
    void Read(const json::Value& v, const std::string&) override {
        // Without evt in the JSON the value already in the member stays.
        evt = static_cast<RenderPassEvent>(json::GetInt(v, "evt", static_cast<int>(evt)));
    }
    void Create() override { pass = AddPass<TintPass>(FindShaderOnce("Test/Tint"), evt); }
};

int CountShaderErrors(const std::function<void()>& fn) {
    int n = 0;
    // The comparison adds 1 or 0, and the text must match exactly to count. n is captured by
    // reference, so the listener must go before this function returns.
    int h = Log::AddListener([&](LogLevel l, std::string_view t) { n += l == LogLevel::Error && t == "Shader not found."; });
    fn();
    Log::RemoveListener(h);
    return n;
}
}  // namespace

TEST(RenderPipeline, FeaturesQueueTheirPassesByEventAndInactiveOnesNone) {
    World world;
    InstallPipeline(world);
    RendererFeatureRegistry::Register<TintFeature>();
    ShaderRegistry::Register("Test/Tint");
    json::Document doc;
    // The feature named late is listed first but has the higher event, so the queue must sort 550
    // before 600, and the inactive one adds nothing.
    ASSERT_TRUE(json::Parse(R"({"features": [{"type": "TintFeature", "name": "late", "evt": 600},
                                              {"type": "TintFeature", "name": "early", "evt": 550},
                                              {"type": "TintFeature", "name": "off", "active": false}]})", doc));
    auto* pipeline = RenderPipeline::Instance();
    ASSERT_NE(pipeline, nullptr);
    ASSERT_TRUE(pipeline->Load(doc, "pipeline.json"));
    RenderContext ctx;
    ctx.cameraColorTarget.id = 7;
    RenderPassQueue queue;
    pipeline->CollectPasses(ctx, queue);
    ASSERT_EQ(queue.Passes().size(), 2u);
    auto* early = static_cast<TintFeature*>(pipeline->FindFeature("early"));
    EXPECT_EQ(queue.Passes()[0], early->pass);
    EXPECT_EQ(queue.Passes()[0]->renderPassEvent, RenderPassEvent::BeforeRenderingPostProcessing);
    // The pass takes the camera's colour target from the context; 7 is just an id to recognise it
    // by.
    EXPECT_EQ(queue.Passes()[1]->Target().id, 7);
    ASSERT_NE(early->pass->material, nullptr);
    EXPECT_EQ(early->pass->material->GetShader()->name, "Test/Tint");
    ShaderRegistry::Clear();
}

TEST(RenderPipeline, MissingShaderIsReportedOncePerFeatureAndThePassHasNoMaterial) {
    ShaderRegistry::Clear();
    RenderPipeline pipeline;
    TintFeature* f = nullptr;
    EXPECT_EQ(CountShaderErrors([&] { f = static_cast<TintFeature*>(pipeline.AddFeature(std::make_unique<TintFeature>())); }), 1);
    EXPECT_EQ(f->pass->material, nullptr);
    // This feature has already reported the shader, so it stays quiet; the new feature below keeps
    // its own record and reports again.
    EXPECT_EQ(CountShaderErrors([&] { f->FindShaderOnce("Test/Tint"); }), 0);
    EXPECT_EQ(CountShaderErrors([&] { pipeline.AddFeature(std::make_unique<TintFeature>()); }), 1);
}
