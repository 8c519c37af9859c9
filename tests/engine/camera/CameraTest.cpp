/*
 * Tests the camera's conversions between world, viewport and screen space, its frustum culling,
 * the choice of the main camera and its pixel size. Each test gets a fresh world with one tagged
 * camera, and the expected values follow from a 1280 by 720 screen set before each test. The
 * conversions are checked both as round trips and against the camera's own matrices, so two errors
 * that cancel each other would still show. The screen size is static state that outlives a test,
 * so a test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/camera/ScreenSize.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen centre is therefore (640, 360), which the projection tests rely on.
        ScreenSize::Set(1280, 720);
        go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    World world;
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(CameraFixture, PointStraightAheadIsTheScreenCentreAndBehindHasNegativeDepth) {
    go->GetTransform()->SetPositionAndRotation({3, 2, 1}, math::Euler(0, 90, 0));  // looking along +x
    // The z of a screen or viewport point is the distance along the view direction in world units:
    // 13 - 3 = 10.
    ExpectNear(cam->WorldToScreenPoint({13, 2, 1}), {640, 360, 10});
    ExpectNear(cam->WorldToViewportPoint({13, 2, 1}), {0.5f, 0.5f, 10});
    EXPECT_LT(cam->WorldToScreenPoint({-7, 2, 1}).z, 0);
    // Left-handed: the camera's right (world -z here) lands right of centre, world up above it.
    EXPECT_GT(cam->WorldToViewportPoint({13, 2, 0}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({13, 3, 1}).y, 0.5f);
    Ray ray = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(ray.direction, {1, 0, 0});
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(ray.origin, {3 + cam->nearClipPlane, 2, 1});
}

TEST_F(CameraFixture, ConversionsRoundTripAndAgreeWithTheMatrices) {
    go->GetTransform()->SetPositionAndRotation({1, 5, -4}, math::Euler(20, 35, 10));
    // Viewport x and y with depth in z. The third point lies outside the view and the last on its
    // corner, as conversions must not clamp.
    const Vector3 points[] = {{0.5f, 0.5f, 10}, {0.1f, 0.9f, 3}, {1.2f, -0.2f, 50}, {0.0f, 1.0f, 0.5f}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vector3 v : points) {
            Vector3 world = cam->ViewportToWorldPoint(v);
            ExpectNear(cam->WorldToViewportPoint(world), v);
            // Dividing by w gives -1 to 1, and halving plus 0.5 maps that to the viewport's 0 to
            // 1. In orthographic mode w is 1, so the same formula holds.
            glm::vec4 clip = cam->ProjectionMatrix() * cam->WorldToCameraMatrix() * glm::vec4(world, 1);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-3f) << "ortho " << ortho;
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-3f) << "ortho " << ortho;
            Vector3 screen = cam->WorldToScreenPoint(world);
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
            // A ray through the point passes through it.
            Ray r = cam->ScreenPointToRay(screen);
            Vector3 toPoint = math::Normalize(world - r.origin);
            // A point on or before the near plane is not ahead of the ray's origin, so its
            // direction could come out reversed or undefined; such depths are skipped.
            if (v.z > cam->nearClipPlane) ExpectNear(toPoint, r.direction);
        }
    }
}

TEST_F(CameraFixture, FrustumKeepsBoxesInViewAndRejectsThoseOutside) {
    // The far plane must be set before the planes are computed, since the cases at depth 99 and
    // 150 depend on it.
    cam->farClipPlane = 100;
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Size is the full width: the box at depth 99 with size 4 spans 97 to 101 and so crosses the
    // far plane at 100.
    struct Case {
        Vector3 center, size;
        bool inside;
    } cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true},       // ahead
        {{0, 0, -10}, {1, 1, 1}, false},     // behind
        {{50, 0, 10}, {1, 1, 1}, false},     // far to the right
        {{0, 0, 150}, {1, 1, 1}, false},     // beyond the far plane
        {{0, 0, 99}, {4, 4, 4}, true},       // straddles the far plane
        {{10, 0, 10}, {8, 1, 1}, true},      // straddles the right edge
        {{0, -30, 10}, {1, 1, 1}, false},    // below
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Aabb(c.center, c.size)), c.inside)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    // Mesh-style bounds (min/max with Center and Extents) go straight in.
    struct MinMaxBox {
        Vector3 min, max;
        Vector3 Center() const { return (min + max) * 0.5f; }
        Vector3 Extents() const { return (max - min) * 0.5f; }
    };
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, MinMaxBox{{-1, -1, 5}, {1, 1, 7}}));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, MinMaxBox{{-1, -1, -7}, {1, 1, -5}}));
}

TEST_F(CameraFixture, MainPrefersTheTaggedEnabledCamera) {
    GameObject* other = world.CreateGameObject("ui");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    // Deactivating the object takes its camera out of the search, although the tag is still there.
    go->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);  // nothing tagged left: the first enabled one
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraFixture, PixelSizeFollowsTheScreen) {
    ScreenSize::Set(800, 600);
    EXPECT_EQ(cam->PixelWidth(), 800);
    EXPECT_NEAR(cam->Aspect(), 800.0f / 600.0f, 1e-6f);
    // An installed provider takes precedence over the size given to Set, so the height becomes
    // 1080, not 600.
    ScreenSize::SetProvider([](int& w, int& h) { w = 1920, h = 1080; });
    EXPECT_EQ(cam->PixelHeight(), 1080);
    // Both steps restore the shared state: the provider goes first, then the fixed size returns.
    ScreenSize::SetProvider(nullptr);
    ScreenSize::Set(1280, 720);
}
