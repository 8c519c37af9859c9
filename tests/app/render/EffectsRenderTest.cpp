/*
 * Renders a red box on a blue background with two screen effects whose settings come from a volume
 * profile, then judges the frame by colours read back from the window. The set-up builds the
 * pipeline, camera, box and volume, while each test decides which render features join. Control
 * runs from an overridden profile parameter, through the volume blend in DrawBlended, to the drawn
 * pixels. The swing test leaves the profile alone and drives its shader through a property block
 * on the mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/pipeline/PipelineComponents.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/Volume.h"
#include "game/effects/EffectTypes.h"
#include "game/effects/MMVignette.h"
#include "game/effects/MMVignetteRenderFeature.h"
#include "game/effects/ZoomBlur.h"
#include "game/effects/ZoomBlurRenderFeature.h"
#include "render/PostShaders.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;

namespace {
// The game's two screen effects on the window back end, with the shaders the renderer registers.
class EffectsRenderTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::InstallPipeline(world);
        Marova::RegisterEffectTypes(world.Registry());
        MakeCamera();
        MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
        engine::GameObject* go = world.CreateGameObject("Volume");
        volume = go->AddComponent<engine::Volume>();
        volume->profile = std::make_shared<engine::VolumeProfile>();
        vignette = volume->profile->Add<Marova::MMVignette>();
        zoomBlur = volume->profile->Add<Marova::ZoomBlur>();
    }
    // Kept out of SetUp so that a test can empty the shader registry before its feature is added,
    // or run with no feature.
    void AddFeatures() {
        auto* pipeline = world.GetSystem<engine::RenderPipeline>();
        pipeline->AddFeature(std::make_unique<Marova::MMVignetteRenderFeature>());
        pipeline->AddFeature(std::make_unique<Marova::ZoomBlurRenderFeature>());
    }
    void DrawBlended() {
        // Draw only renders and reads back, so the overrides are blended first, for a viewer at
        // the origin.
        world.GetSystem<engine::VolumeManager>()->Update({0, 0, 0});
        Draw();
    }
    int Mixed() const {
        // Pixels that are neither plain red nor plain background come from soft or smeared box
        // edges, so this count grows with the blur.
        return CountWhere(0, 0, kWidth, kHeight, [](Rgba c) { return !IsRed(c) && !IsBackgroundBlue(c); });
    }

    engine::Volume* volume = nullptr;
    Marova::MMVignette* vignette = nullptr;
    Marova::ZoomBlur* zoomBlur = nullptr;
};
bool IsGreenish(Rgba c) {
    return c.g > 120 && c.r < 60;
}
}  // namespace

TEST_F(EffectsRenderTest, VignetteTintsTheEdgesAndZoomBlurSmearsTowardTheFocus) {
    AddFeatures();
    vignette->intensity.Override(40);
    vignette->smoothness.Override(0.25f);
    vignette->color.Override({0, 1, 0, 1});
    DrawBlended();
    EXPECT_TRUE(IsGreenish(At(2, 2)));
    EXPECT_TRUE(IsGreenish(At(kWidth - 3, kHeight - 3)));
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(kWidth / 2, kHeight / 4)));

    vignette->intensity.Override(0);  // off
    DrawBlended();
    EXPECT_TRUE(IsBackgroundBlue(At(2, 2)));
    EXPECT_FALSE(SharedWindow().renderer.LastFrameOffscreen());  // idle effects keep the direct path
    // The baseline is taken with both effects idle, so the later increase belongs to the zoom blur
    // alone.
    const int sharp = Mixed();

    zoomBlur->focusPower.Override(40);
    zoomBlur->focusDetail.Override(8);
    DrawBlended();
    EXPECT_TRUE(SharedWindow().renderer.LastFrameOffscreen());
    EXPECT_GT(Mixed(), sharp + 40);  // the box's edges run out along the rays
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(2, 2)));
}

TEST_F(EffectsRenderTest, MissingVignetteShaderLogsOnceAndTheFrameRendersWithoutIt) {
    engine::ShaderRegistry::Clear();
    int shaderErrors = 0;
    // The listener writes to a local by reference and must be removed before the test returns.
    int h = engine::Log::AddListener([&](engine::LogLevel l, std::string_view t) {
        shaderErrors += l == engine::LogLevel::Error && t == "Shader not found.";
    });
    // The feature joins only after the registry is empty, so its shader lookup cannot succeed.
    world.GetSystem<engine::RenderPipeline>()->AddFeature(std::make_unique<Marova::MMVignetteRenderFeature>());
    vignette->intensity.Override(40);
    vignette->color.Override({0, 1, 0, 1});
    vignette->smoothness.Override(0.25f);
    // Three frames tell one report from a report per frame, which would count 3.
    for (int i = 0; i < 3; ++i) DrawBlended();
    engine::Log::RemoveListener(h);
    // The named shaders come back for the tests after this one.
    for (const auto& [name, body] : render::PostShaderSources()) render::AddPostShader(name, body);
    EXPECT_EQ(shaderErrors, 1);
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(2, 2)));
}

TEST_F(EffectsRenderTest, SwingShaderMovesVerticesAlongTheSwingDirection) {
    engine::MeshRenderer* box = MakeMesh("Box", {0, 0, 5}, {0, 1, 0, 1});  // in front of the red one
    box->GetTransform()->SetPosition({0, 0, 4.5f});
    box->material = "VertexSwing";
    engine::MaterialPropertyBlock block;
    block.SetVector("_RootPosition", {0, -2, 4.5f, 0});
    block.SetFloat("_TimeDelay", 2);  // a quarter turn: the full swing at time 0
    block.SetVector("_SwingDir", {1, 0, 0, 0});
    // Zero strength gives the resting shape with the same material, so the two later counts differ
    // only by the swing.
    block.SetFloat("_Strength", 0);
    box->SetPropertyBlock(block);
    Draw();
    const int still = CountWhere(kWidth / 2, 0, kWidth, kHeight, IsGreenish);
    const int stillLeft = CountWhere(0, 0, kWidth / 2, kHeight, IsGreenish);
    EXPECT_GT(still, 100);
    block.SetFloat("_Strength", 3);
    box->SetPropertyBlock(block);
    Draw();
    EXPECT_GT(CountWhere(kWidth / 2, 0, kWidth, kHeight, IsGreenish), still + 50);  // leans to +x
    EXPECT_LT(CountWhere(0, 0, kWidth / 2, kHeight, IsGreenish), stillLeft);
}
