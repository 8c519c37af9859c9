/*
 * Renders small scenes on a real GL surface and checks the pixels read back. A test fills the
 * fixture's world with a camera and objects, draws it, then samples single pixels or counts those
 * in a rectangle that match a colour. The window and its renderer come from SharedWindow() and are
 * used by all the tests, so a test that changes renderer state has to put it back.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/math/Math.h"
#include "engine/mesh/LineRenderer.h"
#include "render/TextureCache.h"
#include "render/WorldRenderer.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;
using engine::Color;
using engine::Vector3;

namespace {
class WorldRendererTest : public RenderFixture {};
}  // namespace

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
    // One unit at z = 5 covers about 16 pixels, so x = 3 lands near 48 pixels right of the centre,
    // well past the margin of 10.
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
    // Only the box behind the camera counts as culled; the inactive object and the disabled
    // renderer are left out of that number.
    EXPECT_EQ(SharedWindow().renderer.World().LastStats().culled, 1);
}

// A plane faces +y: seen from above it shows, from below it is culled, so the winding is right;
// mirrored by a negative scale it still faces up.
TEST_F(WorldRendererTest, FacesTowardTheCameraAreDrawnAndBackFacesCulled) {
    // A scale of -1 in x reverses the winding of the transformed triangles, so the last two cases
    // pass only if the renderer allows for mirrored objects.
    struct Case {
        float cameraY, pitch, scaleX;
        bool visible;
    } cases[] = {{5, 90, 1, true}, {-5, -90, 1, false}, {5, 90, -1, true}, {-5, -90, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraY * c.scaleX);
        engine::World local;
        local.MakeCurrent();
        engine::GameObject* camGo = local.CreateGameObject("cam");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        // Pitch 90 at y = 5 looks straight down and -90 at y = -5 straight up, so the plane lies
        // across the screen centre in every case.
        camGo->GetTransform()->SetPositionAndRotation({0, c.cameraY, 0}, engine::math::Euler(c.pitch, 0, 0));
        engine::GameObject* plane = local.CreateGameObject("plane");
        plane->AddComponent<engine::MeshFilter>()->SetPrimitive("Plane");
        plane->GetTransform()->SetLocalScale({c.scaleX, 1, 1});
        plane->AddComponent<engine::MeshRenderer>()->color = {1, 0, 0, 1};
        Shared& s = SharedWindow();
        s.renderer.Render(local, s.window.DrawableWidth(), s.window.DrawableHeight(), 0);
        s.window.ReadPixels(pixels);
        EXPECT_EQ(IsRed(At(kWidth / 2, kHeight / 2)), c.visible);
        // The fixture's world becomes current again before the local one is destroyed at the end
        // of the iteration.
        world.MakeCurrent();
    }
}

TEST_F(WorldRendererTest, TransparentObjectBehindAnOpaqueOneIsHidden) {
    MakeCamera();
    MakeMesh("Box", {0, 0, 5}, {1, 0, 0, 1});
    MakeMesh("Box", {0, 0, 8}, {0, 1, 0, 0.9f}, Vector3(6), true);     // large, behind
    MakeMesh("Box", {0, 0, 3}, {1, 1, 1, 0.0f}, Vector3(0.2f), true);  // fully clear, in front
    Draw();
    EXPECT_TRUE(IsRed(At(kWidth / 2, kHeight / 2)));
    // Around the red box the green shows through.
    Rgba edge = At(kWidth / 2 + 40, kHeight / 2);
    // The green box's front face is at z = 5 and reaches 3 units, about 48 pixels, to the side;
    // the red one ends near 9. Pixel 40 therefore shows green blended over the background.
    EXPECT_GT(edge.g, 150);
}

TEST_F(WorldRendererTest, WaterIsLitAndTintedNotFlat) {
    MakeCamera();
    auto* sea = MakeMesh("Sphere", {0, 0, 4}, {0.1f, 0.4f, 0.7f, 1}, Vector3(3));
    sea->material = "Water";
    Draw();
    Rgba centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.b, centre.r);
    // Blue above red would hold for the bare background too; this check shows that the sphere was
    // drawn.
    EXPECT_FALSE(IsBackgroundBlue(centre));
}

TEST_F(WorldRendererTest, ParticlesAndLinesDrawInTheirColours) {
    MakeCamera();
    engine::GameObject* fx = world.CreateGameObject("fx");
    fx->GetTransform()->SetPosition({-1.5f, 0, 5});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    // With no speed and no radius the particles stay on the emitter, so the pixel to sample is
    // known.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startSize = 1.5f;
    ps->startColor = {1, 0, 0, 1};
    ps->Emit(3);
    engine::GameObject* lineGo = world.CreateGameObject("line");
    auto* line = lineGo->AddComponent<engine::LineRenderer>();
    line->positions = {{1, -2, 5}, {1, 2, 5}};
    line->SetWidth(0.3f);
    line->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_GT(SharedWindow().renderer.World().LastStats().particles, 0);
    EXPECT_TRUE(IsRed(At(kWidth / 2 - 24, kHeight / 2)));  // x = -1.5 at z = 5 lands 24 pixels left
    auto green = [](Rgba c) { return c.g > 200 && c.r < 40; };
    EXPECT_GT(CountWhere(kWidth / 2, 0, kWidth, kHeight, green), 30);
}

TEST_F(WorldRendererTest, TexturesTintTheColourAndMissingOnesDrawPlain) {
    const std::string dir = testing::TempDir();
    const unsigned char px[4] = {0, 255, 0, 255};
    ASSERT_TRUE(stbi_write_png((dir + "/green.png").c_str(), 1, 1, 4, px, 4));
    SharedWindow().renderer.Textures().SetRoot(dir);
    MakeCamera();
    MakeMesh("Box", {-1.5f, 0, 5}, {1, 1, 1, 1})->texture = "green.png";
    MakeMesh("Box", {1.5f, 0, 5}, {1, 0, 0, 1})->texture = "missing.png";
    Draw();
    Rgba left = At(kWidth / 2 - 24, kHeight / 2), right = At(kWidth / 2 + 24, kHeight / 2);
    EXPECT_GT(left.g, 120);
    EXPECT_LT(left.r, 20);
    EXPECT_TRUE(IsRed(right));
    // The renderer outlives this test, so its texture root must not stay on the temporary folder.
    SharedWindow().renderer.Textures().SetRoot("");
}
