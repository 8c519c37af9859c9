/*
 * Tests how the camera brain picks a virtual camera and moves the real camera to it. A small world
 * holds one real camera with a brain and two rigs whose values differ enough to make midpoints
 * easy to check. The first test steps the brain by hand, so blend times are exact; the second
 * installs the camera system and runs whole world frames, which also covers following and aiming
 * at a target.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComponents.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
class BrainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* main = world.CreateGameObject("Main Camera");
        main->SetTag("MainCamera");
        cam = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // Halfway between the two rigs is x 5, yaw 45 and field of view 50, the numbers the blend
        // test checks at its midpoint.
        a = MakeRig("vcam1", {0, 0, 0}, 0, 10, 40);
        b = MakeRig("vcam2", {10, 0, 0}, 90, 20, 60);
        b->GetGameObject()->SetActive(false);
    }
    VirtualCamera* MakeRig(const char* name, Vector3 pos, float yaw, int priority, float fov) {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPositionAndRotation(pos, math::Euler(0, yaw, 0));
        auto* v = g->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    Vector3 CamPos() const { return cam->GetTransform()->Position(); }
    World world;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};
}  // namespace

TEST_F(BrainFixture, TakesTheActiveRigOfHighestPriorityAndBlendsToANewOne) {
    brain->ManualUpdate(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);  // b is inactive, so ignored
    EXPECT_FALSE(brain->IsBlending());           // the first rig is a cut
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);

    b->GetGameObject()->SetActive(true);
    // A step of zero switches rigs and starts the blend without advancing it, so the camera must
    // still stand at x 0.
    brain->ManualUpdate(0);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(CamPos().x, 0, 1e-4f);
    brain->ManualUpdate(1.0f);  // half of the two-second blend; ease in-out is symmetric
    EXPECT_NEAR(CamPos().x, 5, 1e-4f);
    EXPECT_NEAR(cam->fieldOfView, 50, 1e-4f);
    EXPECT_NEAR(math::Angle(cam->GetTransform()->Rotation(), math::Euler(0, 45, 0)), 0, 0.05f);
    brain->ManualUpdate(0.5f);  // eased: past three quarters of the way at 75 % of the time
    EXPECT_GT(CamPos().x, 7.5f);
    // The steps add up to 1.0 + 0.5 + 0.6 = 2.1 seconds, just past the two-second blend, so the
    // camera must land exactly on the new rig.
    brain->ManualUpdate(0.6f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CamPos().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);

    a->priority = 5;  // a lower rig turning up changes nothing
    brain->ManualUpdate(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    b->GetGameObject()->SetActive(false);
    // With the higher rig gone, the lower one wins despite its priority of 5, and the return is
    // blended, not cut.
    brain->ManualUpdate(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(BrainFixture, RigFollowsAndLooksAtItsTargetsEachFrameThroughTheSystem) {
    InstallCamera(world);
    GameObject* hero = world.CreateGameObject("hero");
    hero->GetTransform()->SetPosition({0, 0, 20});
    a->follow = hero->GetTransform();
    a->lookAt = hero->GetTransform();
    a->followOffset = {0, 10, -10};
    world.Frame(1 / 60.0f);
    // Target (0, 0, 20) plus offset (0, 10, -10) gives (0, 10, 10); from there the target lies
    // along (0, -10, 10), the direction checked next.
    EXPECT_NEAR(math::Distance(CamPos(), {0, 10, 10}), 0, 1e-4f);
    Vector3 fwd = cam->GetTransform()->Forward();
    EXPECT_NEAR(math::Angle(fwd, Vector3(0, -1, 1)), 0, 0.05f);
    hero->GetTransform()->SetPosition({5, 0, 20});
    world.Frame(1 / 60.0f);
    // One frame is enough to catch up with the target's jump: the follow has no lag here.
    EXPECT_NEAR(CamPos().x, 5, 1e-4f);
    // The hero straight ahead of the camera is at the screen centre.
    Vector3 s = cam->WorldToViewportPoint({5, 0, 20});
    EXPECT_NEAR(s.x, 0.5f, 1e-4f);
    EXPECT_NEAR(s.y, 0.5f, 1e-4f);
}
