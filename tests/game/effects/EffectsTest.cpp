/*
 * Tests the zoom blur and vignette from volume settings to draw commands, together with the
 * components that drive them. A volume profile is blended into the manager's stack, the render
 * features queue a pass for each active effect, and the passes copy the blended values into their
 * materials and issue commands that a recorder turns into text. The fixture installs the engine
 * and effect types first, since profiles, pipelines and scenes name them. Further tests cover the
 * vignette controller, the main scene and the swinging plants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "framework/random/Random.h"
#include "game/effects/EffectTypes.h"
#include "game/effects/MMVignette.h"
#include "game/effects/MMVignetteRenderFeature.h"
#include "game/effects/VertexSwingAnimation.h"
#include "game/effects/VignetteCtrl.h"
#include "game/effects/VolumeCtrl.h"
#include "game/effects/ZoomBlur.h"
#include "game/effects/ZoomBlurRenderFeature.h"

using namespace Marova;

namespace {
// Records what the passes ask of the back end.
class RecordingCommands : public engine::RenderCommands {
public:
    std::vector<std::string> log;
    // Every request gets id 7, so in the log 7 means the temporary target and 0 the camera's.
    engine::RenderTargetHandle GetTemporaryTarget(const std::string& name, int w, int h, bool hdr) override {
        log.push_back("temp " + name + " " + std::to_string(w) + "x" + std::to_string(h) + (hdr ? " hdr" : ""));
        return {7};
    }
    void ReleaseTemporaryTarget(engine::RenderTargetHandle t) override {
        log.push_back("release " + std::to_string(t.id));
    }
    void SetGlobalTexture(const std::string& name, engine::RenderTargetHandle t) override {
        log.push_back("global " + name + " " + std::to_string(t.id));
    }
    void Blit(engine::RenderTargetHandle s, engine::RenderTargetHandle d, const engine::Material* m,
              int pass) override {
        // The shader name is added only when a material is given, which tells a plain copy (blit
        // 0>7) from the effect itself (blit 7>0 and a name).
        log.push_back("blit " + std::to_string(s.id) + ">" + std::to_string(d.id) +
                      (m ? " " + m->GetShader()->name : ""));
    }
};

// Counts errors logged during its lifetime, so it has to be created before the step it watches.
// The listener holds a pointer to this object, and the destructor must remove it before that
// pointer goes stale.
struct ErrorCounter {
    int shaderNotFound = 0, errors = 0;
    int handle;
    ErrorCounter() {
        handle = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) {
            if (l != engine::LogLevel::Error) return;
            ++errors;
            // The comparison adds 1 for an exact match of the text and 0 otherwise.
            shaderNotFound += t == "Shader not found.";
        });
    }
    ~ErrorCounter() { engine::Log::RemoveListener(handle); }
};

class EffectsTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::InstallEngine(world);
        // Effect types have to be known before a test adds their components or reads JSON that
        // names them.
        RegisterEffectTypes(world.Registry());
        world.MakeCurrent();
        // The shader registry is static and outlives the world, so it is cleared on both sides of
        // a test. Each test then sees just the shaders it registers itself, which the missing
        // shader test depends on.
        engine::ShaderRegistry::Clear();
    }
    void TearDown() override { engine::ShaderRegistry::Clear(); }

    // Creates a volume whose profile is read from JSON. A volume with a higher priority is blended
    // over one with a lower priority, and weight sets how far it pulls the values.
    engine::Volume* AddVolume(const char* profileJson, float weight, float priority) {
        engine::GameObject* go = world.CreateGameObject("Volume");
        auto* v = go->AddComponent<engine::Volume>();
        engine::json::Document doc;
        EXPECT_TRUE(engine::json::Parse(profileJson, doc));
        v->profile = engine::VolumeProfile::FromJson(doc, "test");
        v->weight = weight;
        v->priority = priority;
        return v;
    }
    engine::RenderPipeline& Pipeline() { return *world.GetSystem<engine::RenderPipeline>(); }
    void LoadPipeline() {
        engine::json::Document doc;
        // The vignette is listed second but gets event 450, while the blur keeps its own 550. The
        // order of the passes therefore has to come from the events and not from the list.
        ASSERT_TRUE(engine::json::Parse(
            R"({"features": [{"type": "ZoomBlurRenderFeature"}, {"type": "MMVignetteRenderFeature", "evt": 450}]})",
            doc));
        ASSERT_TRUE(Pipeline().Load(doc, "test pipeline"));
    }
    // One camera render: the passes the features queue, run in order.
    std::vector<engine::RenderPass*> RenderOnce(RecordingCommands* commands) {
        auto* vm = world.GetSystem<engine::VolumeManager>();
        // Blending comes first, because the features and passes read their values from the stack
        // handed over in the context.
        vm->Update({0, 0, 0});
        engine::RenderContext ctx;
        ctx.cameraColorTarget = {0};
        ctx.pixelWidth = 320;
        ctx.pixelHeight = 180;
        ctx.volumes = &vm->Stack();
        ctx.commands = commands;
        engine::RenderPassQueue queue;
        Pipeline().CollectPasses(ctx, queue);
        for (engine::RenderPass* p : queue.Passes()) p->Execute(ctx);
        // The queue is local, but the pointers stay usable after it is gone because the passes
        // belong to the pipeline's features.
        return queue.Passes();
    }

    engine::World world;
};
}  // namespace

TEST_F(EffectsTest, ParametersDefaultsAndActivity) {
    struct Case {
        std::unique_ptr<engine::VolumeComponent> c;
        std::vector<std::string> names;
    };
    Case cases[] = {
        {std::make_unique<ZoomBlur>(), {"focusPower", "focusDetail", "focusScreenPosition", "referenceResolutionX"}},
        {std::make_unique<MMVignette>(), {"intensity", "smoothness", "color"}}};
    for (auto& k : cases) {
        ASSERT_EQ(k.c->Parameters().size(), k.names.size()) << k.c->TypeName();
        // Names are compared by index, so the order in which the parameters are listed is fixed as
        // well.
        for (size_t i = 0; i < k.names.size(); ++i) EXPECT_EQ(k.c->Parameters()[i].name, k.names[i]);
        EXPECT_TRUE(engine::VolumeComponentRegistry::Has(k.c->TypeName()));
    }
    ZoomBlur zb;
    EXPECT_EQ(zb.focusPower.value, 0);
    EXPECT_EQ(zb.focusDetail.value, 5);
    EXPECT_EQ(zb.focusScreenPosition.value, engine::Vector2(0, 0));
    EXPECT_EQ(zb.referenceResolutionX.value, 1334);
    EXPECT_FALSE(zb.IsActive());
    EXPECT_FALSE(zb.IsTileCompatible());
    // Any small positive power is enough to switch the blur on; at exactly 0 it is off.
    zb.focusPower.value = 0.01f;
    EXPECT_TRUE(zb.IsActive());
    MMVignette v;
    EXPECT_EQ(v.intensity.value, 15);
    EXPECT_EQ(v.smoothness.value, 0);
    EXPECT_EQ(v.color.value, (engine::Color{0, 0, 0, 0}));
    // Activity follows the intensity alone: at the default 15 the vignette is active even though
    // its default color is fully transparent.
    EXPECT_TRUE(v.IsActive());
    EXPECT_FALSE(v.IsTileCompatible());
    v.intensity.value = 0;
    EXPECT_FALSE(v.IsActive());
}

TEST_F(EffectsTest, BlendedVolumeValuesReachThePassMaterials) {
    // Shaders have to be registered before LoadPipeline, since a missing one is looked up and
    // reported while the features load.
    engine::ShaderRegistry::Register(ZoomBlurPass::kShaderName);
    engine::ShaderRegistry::Register(MMVignettePass::kShaderName);
    LoadPipeline();
    AddVolume(R"({"components": [{"type": "ZoomBlur", "focusPower": 10, "focusScreenPosition": [100, -50]},
                                 {"type": "MMVignette", "intensity": 4, "color": [1, 0, 0, 1]}]})",
              1, 0);
    // Blended over the first volume at half weight: focusPower goes from 10 to 10 + (20 - 10) *
    // 0.5 = 15, and focusDetail from its default 5 halfway to 9, which is 7. Parameters not named
    // here, such as focusScreenPosition, keep what the first volume set.
    AddVolume(R"({"components": [{"type": "ZoomBlur", "focusPower": 20, "focusDetail": 9}]})", 0.5f, 1);
    RecordingCommands cmd;
    auto passes = RenderOnce(&cmd);
    ASSERT_EQ(passes.size(), 2u);
    auto* vignette = Pipeline().GetFeature<MMVignetteRenderFeature>();
    auto* zoom = Pipeline().GetFeature<ZoomBlurRenderFeature>();
    EXPECT_EQ(passes[0], vignette->Pass());  // 450 before 550
    EXPECT_EQ(static_cast<int>(zoom->Pass()->renderPassEvent), 550);

    const engine::Material* zm = zoom->Pass()->GetMaterial();
    EXPECT_FLOAT_EQ(zm->GetFloat("_FocusPower"), 15);  // 10 blended halfway to 20
    EXPECT_EQ(zm->GetInt("_FocusDetail"), 7);
    // The two-component position fills x and y, and the rest of the shader vector is zero.
    EXPECT_EQ(zm->GetVector("_FocusScreenPosition"), engine::Vector4(100, -50, 0, 0));
    EXPECT_EQ(zm->GetInt("_ReferenceResolutionX"), 1334);
    const engine::Material* vm = vignette->Pass()->GetMaterial();
    EXPECT_FLOAT_EQ(vm->GetFloat("_Intensity"), 4);
    EXPECT_FLOAT_EQ(vm->GetFloat("_Smoothness"), 0);
    EXPECT_EQ(vm->GetVector("_Color"), engine::Vector4(1, 0, 0, 1));

    // Both passes first copy the camera target to a temporary one and then draw it back through
    // their material, because the effect cannot read the target it is writing. The vignette asks
    // for an hdr target and the blur does not.
    const std::vector<std::string> expected = {
        "global _MainTex 0", "temp _TempTargetVignette 320x180 hdr", "blit 0>7", "blit 7>0 PostEffect/MMVignette",
        "release 7",  // the vignette gives its target back, the blur leaves it to the frame
        "global _MainTex 0", "temp _TempTargetZoomBlur 320x180",     "blit 0>7", "blit 7>0 PostEffect/ZoomBlur"};
    EXPECT_EQ(cmd.log, expected);
}

TEST_F(EffectsTest, IdleEffectsAddNoWork) {
    engine::ShaderRegistry::Register(ZoomBlurPass::kShaderName);
    engine::ShaderRegistry::Register(MMVignettePass::kShaderName);
    LoadPipeline();
    // Defaults: the blur is off (focusPower 0); a zero intensity turns the vignette off too.
    AddVolume(R"({"components": [{"type": "ZoomBlur"}, {"type": "MMVignette", "intensity": 0}]})", 1, 0);
    RecordingCommands cmd;
    // Neither feature queues a pass for an inactive effect, so there is nothing to execute.
    EXPECT_TRUE(RenderOnce(&cmd).empty());
    EXPECT_TRUE(cmd.log.empty());
    // Executed anyway (queued by someone else), the passes still do nothing.
    auto* vmgr = world.GetSystem<engine::VolumeManager>();
    engine::RenderContext ctx;
    // The stack was blended by RenderOnce above, so the passes see a power and an intensity of 0.
    // The context has no target or size set, as an idle pass has to return before using them.
    ctx.volumes = &vmgr->Stack();
    ctx.commands = &cmd;
    Pipeline().GetFeature<ZoomBlurRenderFeature>()->Pass()->Execute(ctx);
    Pipeline().GetFeature<MMVignetteRenderFeature>()->Pass()->Execute(ctx);
    EXPECT_TRUE(cmd.log.empty());
    EXPECT_EQ(Pipeline().GetFeature<ZoomBlurRenderFeature>()->Pass()->RenderCount(), 0);
}

TEST_F(EffectsTest, MissingShaderIsReportedOnceAndThePassNeverRenders) {
    engine::ShaderRegistry::Register(ZoomBlurPass::kShaderName);  // only the vignette's is missing
    // Created before the pipeline loads, because the missing shader is reported during loading.
    ErrorCounter errors;
    LoadPipeline();
    EXPECT_EQ(errors.shaderNotFound, 1);
    AddVolume(R"({"components": [{"type": "ZoomBlur", "focusPower": 5}, {"type": "MMVignette", "intensity": 9}]})", 1,
              0);
    RecordingCommands cmd;
    // Several renders show that the error is not repeated for each frame.
    for (int i = 0; i < 3; ++i) {
        auto passes = RenderOnce(&cmd);
        // Intensity 9 makes the vignette active, but without a material its pass is not queued,
        // leaving only the blur.
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0]->Name(), "ZoomBlur");
    }
    EXPECT_EQ(errors.shaderNotFound, 1);
    // The total equals the count for the missing shader, so no other error was logged either.
    EXPECT_EQ(errors.errors, 1);
    EXPECT_EQ(Pipeline().GetFeature<MMVignetteRenderFeature>()->Pass()->GetMaterial(), nullptr);
    EXPECT_EQ(Pipeline().GetFeature<MMVignetteRenderFeature>()->Pass()->RenderCount(), 0);
}

TEST_F(EffectsTest, VignetteCtrlWritesItsValuesAndTriggerVignetteChangesNothing) {
    engine::Volume* volume =
        AddVolume(R"({"components": [{"type": "MMVignette", "intensity": 3, "smoothness": 0.9}]})", 1, 0);
    auto* ctrl = volume->GetGameObject()->AddComponent<VignetteCtrl>();
    EXPECT_EQ(ctrl->intensity, 10);
    EXPECT_EQ(ctrl->smoothness, 0.25f);
    // Controller and volume share one profile object, so what the controller writes is what the
    // volume blends.
    ctrl->volumeProfile = volume->profile;
    ctrl->intensity = 6;
    world.Frame(1.0f / 60);
    auto* v = volume->profile->Get<MMVignette>();
    EXPECT_EQ(ctrl->Vignette(), v);
    // The controller overwrites the profile's own 3 and 0.9 with its 6 and its default 0.25.
    EXPECT_EQ(v->intensity.value, 6);
    EXPECT_EQ(v->smoothness.value, 0.25f);
    // The blended stack shows 6 after the same frame, so the controller has to write before the
    // volumes are blended.
    EXPECT_FLOAT_EQ(world.GetSystem<engine::VolumeManager>()->Stack().GetComponent<MMVignette>()->intensity.value, 6);

    auto* hook = volume->GetGameObject()->AddComponent<VolumeCtrl>();
    hook->TriggerVignette();
    // The controller keeps writing 6 in this frame, so an unchanged intensity and the still
    // transparent color are the expected result.
    world.Frame(1.0f / 60);
    EXPECT_EQ(v->intensity.value, 6);
    EXPECT_EQ(v->color.value, (engine::Color{0, 0, 0, 0}));

    // A profile without a vignette is left alone until it has one.
    ctrl->volumeProfile = std::make_shared<engine::VolumeProfile>();
    world.Frame(1.0f / 60);
    EXPECT_EQ(ctrl->Vignette(), nullptr);
    // The controller found nothing in the frame before, so it has to look again on later frames to
    // pick this one up.
    ctrl->volumeProfile->Add<MMVignette>();
    world.Frame(1.0f / 60);
    ASSERT_NE(ctrl->Vignette(), nullptr);
    EXPECT_EQ(ctrl->Vignette()->intensity.value, 6);
}

TEST_F(EffectsTest, MainSceneHasTheGlobalVolumeAtDefaults) {
    std::string error;
    auto prefab = engine::Prefab::FromFile(
        std::string(MAROVA_SOURCE_DIR) + "/content/static/Assets/Main/Scenes/Main.json", &error);
    ASSERT_TRUE(prefab) << error;
    // Counting starts after the file is read, so it covers what is logged while the scene's
    // objects are built.
    ErrorCounter errors;
    world.Instantiate(*prefab);
    EXPECT_EQ(errors.errors, 0);
    engine::GameObject* go = world.Find(VolumeCtrl::ObjectName);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetComponent<VolumeCtrl>(), nullptr);
    auto* volume = go->GetComponent<engine::Volume>();
    ASSERT_TRUE(volume && volume->profile && volume->isGlobal);
    // They must hold the same profile object, or the controller's writes would never reach the
    // blended stack.
    EXPECT_EQ(go->GetComponent<VignetteCtrl>()->volumeProfile, volume->profile);
    world.Frame(1.0f / 60);
    auto& stack = world.GetSystem<engine::VolumeManager>()->Stack();
    ASSERT_NE(stack.Get("ZoomBlur"), nullptr);
    EXPECT_FALSE(stack.Get("ZoomBlur")->IsActive());
    auto* vignette = static_cast<MMVignette*>(stack.Get("MMVignette"));
    ASSERT_NE(vignette, nullptr);
    // 15 is the parameter's default, whereas a new VignetteCtrl starts at 10, so the controller's
    // own default must not show up in this scene.
    EXPECT_EQ(vignette->intensity.value, 15);
    EXPECT_EQ(vignette->color.value.a, 0);  // nothing reaches the screen
}

TEST_F(EffectsTest, VertexSwingFeedsItsDirectChildren) {
    framework::Random::SetSeed(7);
    engine::GameObject* root = world.CreateGameObject("Plant");
    root->GetTransform()->SetPositionAndRotation({1, 2, 3}, engine::math::Euler(0, 90, 0));
    // Returns the new renderer, or null for a child made without one.
    auto makeChild = [&](engine::Transform* parent, bool renderer) {
        engine::GameObject* c = world.CreateGameObject("Leaf", parent);
        return renderer ? c->AddComponent<engine::MeshRenderer>() : nullptr;
    };
    engine::MeshRenderer* a = makeChild(root->GetTransform(), true);
    engine::MeshRenderer* b = makeChild(root->GetTransform(), true);
    // A direct child without a renderer has to be skipped without disturbing its siblings.
    makeChild(root->GetTransform(), false);
    engine::MeshRenderer* grandchild = makeChild(a->GetTransform(), true);
    auto* swing = root->AddComponent<VertexSwingAnimation>();
    EXPECT_EQ(swing->m_strength, 0.5f);
    world.Frame(1.0f / 60);
    for (engine::MeshRenderer* r : {a, b}) {
        const engine::MaterialPropertyBlock& p = r->PropertyBlock();
        EXPECT_EQ(p.GetVector("_RootPosition"), engine::Vector4(1, 2, 3, 0));
        const engine::Vector4 dir = p.GetVector("_SwingDir");  // local x turned 90 degrees about y
        EXPECT_NEAR(dir.x, 0, 1e-5f);
        EXPECT_NEAR(dir.z, -1, 1e-5f);
        EXPECT_EQ(p.GetFloat("_Strength"), 0.5f);
        // The fallback -1 lies outside the accepted range, so a delay that was never set fails the
        // check below.
        const float delay = p.GetFloat("_TimeDelay", -1);
        // The delay is random but has to be a whole number from 0 to 8.
        EXPECT_TRUE(delay >= 0 && delay <= 8 && delay == std::floor(delay)) << delay;
        // All children of one root share a single delay, so the plant swings as one.
        EXPECT_EQ(delay, a->PropertyBlock().GetFloat("_TimeDelay"));
    }
    // Only direct children are fed; a renderer one level deeper keeps an empty block.
    EXPECT_TRUE(grandchild->PropertyBlock().IsEmpty());
    // The new strength reaches the children at once, as no frame runs before the checks.
    swing->SetStrength(2);
    EXPECT_EQ(a->PropertyBlock().GetFloat("_Strength"), 2);
    EXPECT_EQ(b->PropertyBlock().GetFloat("_Strength"), 2);
}
