#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "render/WorldRenderer.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;
using engine::Color;
using engine::Vector3;

namespace {
class WorldRendererTest : public RenderFixture {};
}

TEST_F(WorldRendererTest, RedBoxAtTheCentreAndBackgroundElsewhere) {
    MakeCamera();
    MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(2, 2)));
    EXPECT_TRUE(IsBackgroundBlue(At(kWidth - 3, kHeight - 3)));
    // Right of the centre, so it is right of the screen centre too (no mirrored x).
    auto* mr = MakeMesh("Box", {3, 0, 5}, {0, 1, 0, 1}, Vector3(0.5f));
    (void)mr;
    Draw();
    auto green = [](Rgba c) { return c.g > 100 && c.r < 40; };
    EXPECT_GT(CountWhere(kWidth / 2 + 10, 0, kWidth, kHeight, green), 20);
    EXPECT_EQ(CountWhere(0, 0, kWidth / 2, kHeight, green), 0);
}

TEST_F(WorldRendererTest, InactiveAndCulledObjectsDrawNothing) {
    MakeCamera();
    MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1})->GetGameObject()->SetActive(false);
    MakeMesh("Box", {0, 0, -5}, {1, 0, 0, 1});  // behind the camera
    auto* off = MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
    off->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountWhere(0, 0, kWidth, kHeight, IsRed), 0);
    EXPECT_EQ(SharedWindow().renderer.World().LastStats().culled, 1);
}

// A plane faces +y: seen from above it shows, from below it is culled, so the winding is right.
TEST_F(WorldRendererTest, FacesTowardTheCameraAreDrawnAndBackFacesCulled) {
    struct Case {
        float cameraY, pitch;
        bool visible;
    } cases[] = {{5, 90, true}, {-5, -90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraY);
        engine::World local;
        local.MakeCurrent();
        engine::GameObject* camGo = local.CreateGameObject("cam");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        camGo->GetTransform()->SetPositionAndRotation({0, c.cameraY, 0}, engine::math::Euler(c.pitch, 0, 0));
        engine::GameObject* plane = local.CreateGameObject("plane");
        plane->AddComponent<engine::MeshFilter>()->SetPrimitive("Plane");
        plane->AddComponent<engine::MeshRenderer>()->color = {1, 0, 0, 1};
        Shared& s = SharedWindow();
        s.renderer.Render(local, s.window.DrawableWidth(), s.window.DrawableHeight(), 0);
        s.window.ReadPixels(pixels);
        EXPECT_EQ(IsRed(At(kWidth / 2, kHeight / 2)), c.visible);
        world.MakeCurrent();
    }
}

TEST_F(WorldRendererTest, TransparentObjectBehindAnOpaqueOneIsHidden) {
    MakeCamera();
    MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
    MakeMesh("Box", {0, 0, 8}, {0, 1, 0, 0.9f}, Vector3(6), true);  // large, behind
    MakeMesh("Box", {0, 0, 3}, {1, 1, 1, 0.0f}, Vector3(0.2f), true);  // fully clear, in front
    Draw();
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    // Around the red box the green shows through.
    Rgba edge = At(kWidth / 2 + 40, kHeight / 2);
    EXPECT_GT(edge.g, 150);
}

TEST_F(WorldRendererTest, WaterIsLitAndTintedNotFlat) {
    MakeCamera();
    auto* sea = MakeMesh("Sphere", {0, 0, 4}, {0.1f, 0.4f, 0.7f, 1}, Vector3(3));
    sea->material = "Water";
    Draw();
    Rgba centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.b, centre.r);
    EXPECT_FALSE(IsBackgroundBlue(centre));
}
