/*
 * Lets a sphere 20 units from the origin fall under a pull toward the world's centre, then holds
 * it at rest until the pull ends. It starts on the x axis, so a fall along x tells this pull apart
 * from plain gravity along y. The rest timer is preset so that a single step crosses its limit.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/avatar/CustomGravityRigidbody.h"

namespace Marova {
namespace {

TEST(CustomGravityRigidbodyTest, FallsTowardTheCentreAndStopsPullingAfterHalfASecondAtRest) {
    test::GameFixture fx;
    engine::Physics::SetGravity({0, -9.81f, 0});
    engine::GameObject* go = fx.World().CreateGameObject("float");
    go->GetTransform()->SetPosition({20, 0, 0});
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    auto* g = go->AddComponent<CustomGravityRigidbody>();
    EXPECT_FALSE(body->UseGravity());

    fx.Frames(10, 0.02f);
    engine::Vector3 v = body->Velocity();
    EXPECT_LT(v.x, -1) << "pulled toward the centre, not down the world's y";
    EXPECT_NEAR(v.y, 0, 1e-3f);

    // At rest: the pull goes on for half a second, then stops so the body may sleep.
    g->floatToSleep = true;
    body->SetVelocity(engine::Vector3(0));
    // 0.49 + 0.02 = 0.51, so this one step passes the half second.
    g->floatDelay = 0.49f;
    fx.Frames(1, 0.02f);
    EXPECT_GE(g->floatDelay, 0.5f);
    EXPECT_LT(glm::length(body->Velocity()), 0.05f) << "one step of pull would add 0.2";
    body->SetVelocity({0, 1, 0});
    // Called directly, so no physics step can change the velocity before it is read.
    g->FixedUpdate();
    EXPECT_EQ(g->floatDelay, 0) << "moving again resets the wait";
}

}  // namespace
}  // namespace Marova
