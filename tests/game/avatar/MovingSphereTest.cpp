/*
 * Checks how a sphere body is steered along the surface of a round world, where up points away
 * from the origin. The step tests put start velocity, stick and contact counts in place by hand
 * and run one FixedUpdate, so each rule can be read off a single step. The contact counts link the
 * methods: OnCollisionStay adds to them, and the next FixedUpdate uses and clears them. The last
 * two tests run whole frames instead, one with the component loaded from a template and one with a
 * real planet under the body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/avatar/CustomGravity.h"
#include "game/avatar/MovingSphere.h"
#include "../../common/GameFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace Marova {
namespace {

constexpr float kG = 9.81f;

class MovingSphereTest : public ::testing::Test {
protected:
    test::GameFixture fx;
    engine::GameObject* go = nullptr;
    engine::Rigidbody* body = nullptr;
    MovingSphere* ms = nullptr;

    void SetUp() override {
        // Gravity is set through a static call and one test below turns its sign, so it is set
        // again before each test of this fixture.
        engine::Physics::SetGravity({0, -kG, 0});
        go = fx.World().CreateGameObject("puppet");
        go->GetTransform()->SetPosition({0, 10, 0});
        go->AddComponent<engine::SphereCollider>();
        body = go->AddComponent<engine::Rigidbody>();
        ms = go->AddComponent<MovingSphere>();
    }
    // One physics step of the body with the stick at `stick`, starting from `startVelocity`.
    void Step(Vector2 stick, Vector3 startVelocity = Vector3(0)) {
        // Velocity and stick must both be in place before FixedUpdate reads them. Calling
        // FixedUpdate directly runs no world frame, so no collision is reported and the contact
        // counts are just what the test wrote.
        body->SetVelocity(startVelocity);
        ms->MoveByInput(stick);
        ms->FixedUpdate();
    }
};

TEST_F(MovingSphereTest, CreationSetsUpTheBody) {
    EXPECT_FLOAT_EQ(body->AngularDrag(), 10);
    EXPECT_FALSE(body->UseGravity());
    // The steep limit is kept as a cosine, ready to compare with the dot product of normal and up:
    // cos(30 degrees) = 0.8660254.
    EXPECT_NEAR(ms->m_steep_dot, 0.8660254f, 1e-6f);
}

TEST_F(MovingSphereTest, SmallDeflectionStopsAtOnceAndGravityOnlyWithoutGround) {
    struct Case {
        float deflection, ratio;
        bool moving;
    };
    // Below 1 unit of desired speed the body stops; half speed doubles the threshold.
    const Case cases[] = {{0.09f, 1, false}, {0.11f, 1, true}, {0.19f, 0.5f, false}, {0.21f, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deflection << " at " << c.ratio);
        ms->speedRatio = c.ratio;
        // The cases fit a top speed of 10: 0.09 gives 0.9 and stops, 0.11 gives 1.1 and moves; at
        // ratio 0.5, 0.19 gives 0.95 and 0.21 gives 1.05. The start velocity is not zero, so a
        // stop also shows that it is dropped within one step.
        Step({c.deflection, 0}, {3, 0, 2});
        EXPECT_EQ(ms->isMoving, c.moving);
        if (!c.moving) {
            // Nothing underneath: only the pull remains.
            EXPECT_NEAR(glm::length(body->Velocity() - Vector3(0, -kG, 0)), 0, 1e-4f);
        }
    }
    ms->speedRatio = 1;
    // Round 0 sets the hex count and round 1 the terrain count; either one alone must keep the
    // pull out of the velocity.
    for (int ground = 0; ground < 2; ++ground) {
        (ground ? ms->m_contact_terrain : ms->m_contact_hex) = 1;
        Step({0.05f, 0}, {3, 0, 2});
        EXPECT_FALSE(ms->isMoving);
        EXPECT_NEAR(glm::length(body->Velocity()), 0, 1e-5f) << "resting on ground " << ground;
        // A contact lasts for one step: FixedUpdate leaves the counts at zero, and a collision has
        // to report it again.
        EXPECT_EQ(ms->m_contact_terrain + ms->m_contact_hex + ms->m_contact_wall, 0);
    }
}

TEST_F(MovingSphereTest, AccelerationIsLimitedPerStepAndWallsLiftByHalfGravity) {
    ms->m_contact_hex = 1;
    ms->m_contact_wall = 1;
    Step({1, 0});
    // One unit of speed along the stick, half the pull outward.
    EXPECT_NEAR(ms->velocity.x, 1, 1e-5f);
    EXPECT_NEAR(ms->velocity.y, 0.5f * kG, 1e-4f);
    EXPECT_NEAR(ms->velocity.z, 0, 1e-5f);
    // The second step depends on this: a wall count left at 1 would lift the body again instead of
    // pulling it down.
    EXPECT_EQ(ms->m_contact_wall, 0);
    // No wall next step: pulled down again, still one more unit of speed.
    Step({1, 0}, {1, 0, 0});
    EXPECT_NEAR(ms->velocity.x, 2, 1e-5f);
    EXPECT_NEAR(ms->velocity.y, -kG, 1e-4f);
}

TEST_F(MovingSphereTest, ContactsAreCountedByLayerAndSlope) {
    fx.World().GetLayers().SetName(8, "Terrain");
    fx.World().GetLayers().SetName(9, "HexItem");
    engine::GameObject* other = fx.World().CreateGameObject("tile");
    auto* collider = other->AddComponent<engine::BoxCollider>();
    struct Case {
        int layer;
        float angle;  // of the contact normal from the local up, degrees
        int terrain, wall, hex;
    };
    // Land tiles: under 30 degrees ground, from 30 on a wall; terrain counts within 35 degrees;
    // other layers count nothing.
    const Case cases[] = {{9, 10, 0, 0, 1}, {9, 30.5f, 0, 1, 0}, {9, 80, 0, 1, 0},
                          {8, 20, 1, 0, 0}, {8, 34, 1, 0, 0},   {8, 40, 0, 0, 0}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.angle);
        other->SetLayer(c.layer);
        // The sphere sits on the +y axis, so its up is (0, 1, 0) and the dot product with this
        // normal is cos(angle). 10 degrees gives 0.985, above the 0.866 limit, so ground; 30.5
        // degrees gives 0.862, just below it, so a wall.
        float r = glm::radians(c.angle);
        engine::Collision col;
        col.collider = collider;
        col.contacts.push_back({});
        col.contacts.back().normal = Vector3(std::sin(r), std::cos(r), 0);  // body sits at +y
        ms->OnCollisionStay(col);
        EXPECT_EQ(ms->m_contact_terrain, c.terrain);
        EXPECT_EQ(ms->m_contact_wall, c.wall);
        EXPECT_EQ(ms->m_contact_hex, c.hex);
        // No FixedUpdate runs in this loop to clear the counts, so without this line one case
        // would add to the next.
        ms->m_contact_terrain = ms->m_contact_wall = ms->m_contact_hex = 0;
    }
    ms->triggerMask = ~(1u << 8);
    other->SetLayer(8);
    engine::Collision col;
    col.collider = collider;
    col.contacts.push_back({});
    ms->OnCollisionStay(col);
    EXPECT_EQ(ms->m_contact_terrain, 0) << "layers outside the mask are ignored";
}

TEST_F(MovingSphereTest, HeldStillWhenNotMoveable) {
    ms->moveable(false);
    Step({1, 0}, {3, 0, 0});
    // No ground is counted here, yet the pull is missing too: a sphere that may not move gets no
    // velocity at all, unlike one whose stick is merely released in the air.
    EXPECT_NEAR(glm::length(body->Velocity()), 0, 1e-6f);
}

TEST_F(MovingSphereTest, ForwardIsZeroBelowHalfAUnitOfTangentialSpeed) {
    ms->velocity = {0.4f, -5, 0};  // the radial part does not count
    EXPECT_EQ(ms->getForward(), Vector3(0));
    ms->velocity = {0.6f, -5, 0};
    Vector3 f = ms->getForward();
    // The result is a point, not a direction: the position (0, 10, 0) plus the unit tangent (1, 0,
    // 0). The zero vector above therefore means that there is no heading.
    EXPECT_NEAR(glm::length(f - Vector3(1, 10, 0)), 0, 1e-5f);
}

TEST_F(MovingSphereTest, GravityPointsAtTheCentreAndFlipsWithTheSign) {
    Vector3 up;
    // The point is 5 from the origin, so up is (3, 0, 4) / 5 = (0.6, 0, 0.8) and the pull is kG
    // along its negative.
    Vector3 g = CustomGravity::GetGravity({3, 0, 4}, up);
    EXPECT_NEAR(glm::length(g - Vector3(-0.6f, 0, -0.8f) * kG), 0, 1e-4f);
    EXPECT_NEAR(glm::length(up - Vector3(0.6f, 0, 0.8f)), 0, 1e-6f);
    engine::Physics::SetGravity({0, 5, 0});
    EXPECT_NEAR(glm::length(CustomGravity::GetUpAxis({3, 0, 4}) + Vector3(0.6f, 0, 0.8f)), 0, 1e-6f);
}

TEST(MovingSphereTemplateTest, SceneValuesAndABodyListedAfter) {
    test::GameFixture fx;
    std::string error;
    auto prefab = engine::Prefab::FromText(R"({"name": "puppet", "position": [0, 0, 12], "components": [
        {"type": "MovingSphere", "maxSpeed": 7, "maxAcceleration": 2, "steepAngle": 45},
        {"type": "SphereCollider"}, {"type": "Rigidbody"}]})", "puppet.json", &error);
    ASSERT_TRUE(prefab) << error;
    engine::GameObject* go = fx.World().Instantiate(*prefab);
    fx.Frame(0.02f);
    auto* ms = go->GetComponent<MovingSphere>();
    EXPECT_FLOAT_EQ(ms->maxSpeed, 7);
    EXPECT_FLOAT_EQ(ms->maxAcceleration, 2);
    EXPECT_NEAR(ms->m_steep_dot, 0.70710678f, 1e-6f);
    EXPECT_NEAR(glm::length(ms->initPosition - Vector3(0, 0, 12)), 0, 1e-5f);
    // The Rigidbody is listed after MovingSphere, so finding the body and turning its gravity off
    // must not depend on the order of the list.
    ASSERT_NE(ms->Body(), nullptr);
    EXPECT_FALSE(ms->Body()->UseGravity());
    EXPECT_EQ(fx.TakeErrors(), 0);
}

// A real body on a planet of radius 10, steered by the "Move" action.
TEST(MovingSphereWorldTest, SailsAlongTheSurfaceUpright) {
    test::GameFixture fx;
    engine::Physics::SetGravity({0, -kG, 0});
    fx.World().GetLayers().SetName(8, "Terrain");
    engine::GameObject* planet = fx.World().CreateGameObject("Earth");
    planet->SetLayer(8);
    planet->AddComponent<engine::SphereCollider>()->SetRadius(10);

    engine::GameObject* go = fx.World().CreateGameObject("puppet");
    // 10 for the planet plus 0.5 for the sphere: the body starts just touching the surface.
    go->GetTransform()->SetPosition({0, 10.5f, 0});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::PlayerInput>();
    auto* ms = go->AddComponent<MovingSphere>();
    ms->maxSpeed = 5;

    fx.Frames(10, 0.02f);
    engine::InputSystem::Current()->SetActionOverride("Move", {0, 1});
    float maxOff = 0;
    // 150 frames of 0.02 s are 3 s, about 15 units at speed 5. A quarter of the circle of radius
    // 10.5 is about 16.5 units, so z is still growing when the loop ends.
    for (int i = 0; i < 150; ++i) {
        fx.Frame(0.02f);
        maxOff = std::max(maxOff, std::abs(glm::length(body->Position()) - 10.5f));
    }
    Vector3 p = body->Position();
    EXPECT_TRUE(ms->isMoving);
    EXPECT_LT(maxOff, 0.5f);
    EXPECT_GT(p.z, 5) << "moved forward over the sphere";
    EXPECT_GT(glm::dot(go->GetTransform()->Up(), glm::normalize(p)), 0.999f);
    // FixedUpdate clears the counts, so a count seen after the frame comes from a collision
    // reported after the last FixedUpdate.
    EXPECT_GT(ms->m_contact_terrain, 0);
    Vector3 n = glm::normalize(p);
    // Only the part along the surface is compared with maxSpeed; the radial part is taken out
    // because the pull acts there.
    Vector3 v = body->Velocity();
    // Contact friction takes a little of each step's speed back.
    EXPECT_NEAR(glm::length(v - n * glm::dot(v, n)), 5, 1.0f) << "sails at about maxSpeed";

    engine::InputSystem::Current()->SetActionOverride("Move", {0, 0});
    fx.Frames(5, 0.02f);
    EXPECT_FALSE(ms->isMoving);
    EXPECT_LT(glm::length(body->Velocity()), 0.5f);
}

}  // namespace
}  // namespace Marova
