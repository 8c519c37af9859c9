#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "game/world/InScreenCheck.h"

namespace Marova {
namespace {

// A planet of radius 10 at the origin (terrain), the camera 20 units in front of it looking at it.
struct InScreenCheckTest : ::testing::Test {
    test::GameFixture game;
    engine::Camera* camera = nullptr;
    InScreenCheck* check = nullptr;

    InScreenCheckTest() {
        engine::GameObject* planet = game.World().CreateGameObject("Earth");
        planet->SetLayer(8);
        planet->AddComponent<engine::SphereCollider>()->SetRadius(10);
        engine::GameObject* cam = game.World().CreateGameObject("Main Camera");
        cam->GetTransform()->SetPosition({0, 0, -30});
        camera = cam->AddComponent<engine::Camera>();
        check = game.World().CreateGameObject("clouds")->AddComponent<InScreenCheck>();
    }
    engine::GameObject* Cloud(engine::Vector3 at) {
        engine::GameObject* slot = game.World().CreateGameObject("slot", check->GetGameObject()->GetTransform());
        slot->GetTransform()->SetPosition(at);
        return game.World().CreateGameObject("yun", slot->GetTransform());
    }
};

TEST_F(InScreenCheckTest, OnlyCloudsTheCameraCanSeeAreShown) {
    engine::GameObject* front = Cloud({0, 0, -11});   // on the near side of the planet
    engine::GameObject* behind = Cloud({0, 0, 11});   // the planet is in the way
    engine::GameObject* aside = Cloud({0, 0, -11});
    aside->GetTransform()->Parent()->SetPosition(camera->ViewportToWorldPoint({1.3f, 0.5f, 19}));
    game.Frame();
    check->CheckAll();
    EXPECT_TRUE(front->ActiveSelf());
    EXPECT_FALSE(behind->ActiveSelf());
    EXPECT_FALSE(aside->ActiveSelf());
    EXPECT_NEAR(camera->WorldToViewportPoint(aside->GetTransform()->Position()).x, 1.3f, 1e-3f);
}

}  // namespace
}  // namespace Marova
