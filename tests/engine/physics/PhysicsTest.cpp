/*
 * Runs small physics scenes in a fresh world per test and compares what comes back with values
 * worked out by hand. The fixture installs physics and offers helpers that place objects and
 * advance time in 0.02 s frames. A Recorder component on an object turns trigger and contact
 * callbacks into text and numbers, which tests read after stepping. Other tests query Physics
 * directly with rays and spheres, often before a frame has run. A log is compared as a whole, so
 * an extra, missing or reordered event fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Layer numbers, not masks: a query mask is built as 1u << layer. kTerrain is also written as the
// plain number 8 in the template text of ComponentsReadFromATemplate, so the two must change
// together.
constexpr int kHero = 6, kTerrain = 8, kTrigger = 9, kWall = 10, kReach = 11;

// Writes what physics reports to this object.
class Recorder : public Component {
    MAROVA_COMPONENT(Recorder)
public:
    // Events are told apart by object name alone, so objects in one scene need different names.
    std::vector<std::string> log;
    int stays = 0;
    Collider* lastOther = nullptr;
    Vector3 lastNormal{0};
    Vector3 lastPoint{0};
    void OnTriggerEnter(Collider* other) override { log.push_back("enter " + other->GetGameObject()->Name()); }
    void OnTriggerExit(Collider* other) override { log.push_back("exit " + other->GetGameObject()->Name()); }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        lastOther = c.collider;
        // A failed ASSERT returns from this callback, so GetContact(0) is not reached without
        // contacts; the normal and point then keep their earlier values.
        ASSERT_GT(c.ContactCount(), 0);
        lastNormal = c.GetContact(0).normal;
        lastPoint = c.GetContact(0).point;
    }
};

// googletest makes a new fixture object for each test, so objects and logs do not carry over from
// one test to the next.
class PhysicsTest : public ::testing::Test {
protected:
    World world;
    PhysicsWorld* physics = nullptr;

    void SetUp() override {
        RegisterPhysicsComponents(world.Registry());
        InstallPhysics(world);
        physics = world.GetSystem<PhysicsWorld>();
    }
    // Fifty frames make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // pos is local to the parent when there is one and a world position otherwise.
    GameObject* Make(const char* name, Vector3 pos, int layer, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        if (parent)
            go->GetTransform()->SetLocalPosition(pos);
        else
            go->GetTransform()->SetPosition(pos);
        go->SetLayer(layer);
        return go;
    }
    // The small world: a sphere of radius 5 at the origin.
    GameObject* Earth() {
        GameObject* earth = Make("Earth", {0, 0, 0}, kTerrain);
        earth->AddComponent<SphereCollider>()->SetRadius(5);
        return earth;
    }
    // A ball that falls onto the top of the earth and goes to sleep there.
    GameObject* RestingHero(Recorder** rec) {
        // The ball touches the ground at height 5 + 0.5 = 5.5, so from 5.6 it falls 0.1 and then
        // has the rest of 200 frames, 4 s in all, to settle.
        GameObject* hero = Make("Hero", {0, 5.6f, 0}, kHero);
        hero->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* rb = hero->AddComponent<Rigidbody>();
        // Without spin the ball cannot roll off the curved ground.
        rb->SetFreezeRotation(true);
        *rec = hero->AddComponent<Recorder>();
        Frames(200);
        // ASSERT needs a function that returns void, so EXPECT is used; after a failure here the
        // calling test still runs on.
        EXPECT_NEAR(hero->GetTransform()->Position().y, 5.5f, 0.05f);
        EXPECT_TRUE(rb->IsSleeping());
        return hero;
    }
};

using Log = std::vector<std::string>;

// A sleeping body must still be noticed when a trigger arrives by a plain transform change, and
// both sides must hear of it.
TEST_F(PhysicsTest, EntryTriggerMovedAfterItWasShownIsEnteredByRestingBody) {
    Earth();
    Recorder* heroLog;
    RestingHero(&heroLog);
    GameObject* entry = Make("Entry", {3, 6, 3}, kTrigger);
    entry->SetActive(false);
    auto* box = entry->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    auto* entryLog = entry->AddComponent<Recorder>();
    Frames(2);
    entry->SetActive(true);  // shown away from the hero first...
    Frames(2);
    EXPECT_TRUE(heroLog->log.empty());
    entry->GetTransform()->SetPosition({0, 5.6f, 0.2f});  // ...then moved over it
    Frames(1);
    EXPECT_EQ(heroLog->log, Log{"enter Entry"});
    EXPECT_EQ(entryLog->log, Log{"enter Hero"});
    Frames(100);  // both asleep again: still inside, nothing more reported
    EXPECT_EQ(heroLog->log, Log{"enter Entry"});
}

struct LiftCase {
    const char* name;
    bool reachOnHero;  // the hero's child trigger meets a static capsule; else a static trigger box meets the hero
};

// googletest finds this by argument type and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.name;
}

// PhysicsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LiftTest : public PhysicsTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftedOutOfReachAndLoweredGivesExitThenEnter) {
    Earth();
    Recorder* heroLog;
    GameObject* hero = RestingHero(&heroLog);
    // The hero's centre is near (0, 5.5, 0), so 0.8 to the side puts the part in reach in both
    // cases. The trigger box spans x 0.3 to 1.3 and the ball ends at 0.5; the capsule starts at
    // 0.5 and the reach sphere ends at 1.0.
    GameObject* node = Make("Node", {0.8f, 5.5f, 0}, kWall);
    GameObject* part = Make("Part", {0, 0, 0}, kWall, node->GetTransform());
    if (GetParam().reachOnHero) {
        // The reach does not care about the ground it floats over.
        Physics::IgnoreLayerCollision(kReach, kTerrain);
        // Reach has no body of its own, so its trigger belongs to the hero's Rigidbody and the
        // event lands in the hero's Recorder.
        GameObject* reach = Make("Reach", {0, 0, 0}, kReach, hero->GetTransform());
        auto* s = reach->AddComponent<SphereCollider>();
        s->SetRadius(1.0f);
        s->SetIsTrigger(true);
        auto* cap = part->AddComponent<CapsuleCollider>();
        cap->SetRadius(0.3f);
        cap->SetHeight(1.0f);
    } else {
        auto* box = part->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1, 1, 1});
    }
    Frames(1);
    ASSERT_EQ(heroLog->log, Log{"enter Part"});
    // The node stays put; the part alone rises to a world height of 105.5, clear of both shapes.
    part->GetTransform()->SetLocalPosition({0, 100, 0});
    Frames(1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(heroLog->log, (Log{"enter Part", "exit Part"}));
    // Three seconds pass with the hero at rest, so the return must be noticed from a long-settled
    // state.
    Frames(150);
    part->GetTransform()->SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(heroLog->log, (Log{"enter Part", "exit Part", "enter Part"}));
}

// Each case's name becomes part of the test's name, so names must be unique within the suite and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Both, LiftTest,
                         ::testing::Values(LiftCase{"ReachTriggerOnBody", true}, LiftCase{"StaticTrigger", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RegionCase {
    const char* name;
    int pieces;  // 0: the primitive itself; 1: a custom single closed mesh; 2: two tiles merged into one mesh
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class RegionTest : public PhysicsTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, BodyWhollyInsideMeshTriggerStaysInside) {
    // A region of hex tiles, circumradius 4, height 4, away from the earth.
    GameObject* region = Make("Region", {20, 0, 0}, kTrigger);
    // The scale also stretches the tile offset: the second tile's centre is 4 * 1.7320508 = 6.93
    // away, at x = 26.93.
    region->GetTransform()->SetLocalScale({4, 4, 4});
    auto* mc = region->AddComponent<MeshCollider>();
    mc->SetIsTrigger(true);
    const float step = 1.7320508f;  // next pointy-top tile along +x
    if (GetParam().pieces == 0) {
        mc->SetSharedMesh(Mesh::Primitive("HexPrism"));
    } else {
        // With one piece this gives a copy of the prism at offset 0, the same shape as the
        // primitive case but reached through a custom mesh.
        auto m = std::make_shared<Mesh>();
        for (int i = 0; i < GetParam().pieces; ++i)
            m->Append(*Mesh::Primitive("HexPrism"), math::TRS({step * i, 0, 0}, math::Identity(), Vector3(1)));
        region->AddComponent<MeshFilter>()->SetMesh(m);  // the collider takes the filter's mesh
    }
    auto* regionLog = region->AddComponent<Recorder>();

    GameObject* boat = Make("Boat", {20, 0, 0}, kHero);
    boat->AddComponent<SphereCollider>()->SetRadius(0.4f);
    auto* rb = boat->AddComponent<Rigidbody>();
    // A kinematic body goes where MovePosition puts it, so the path is exact and gravity plays no
    // part.
    rb->SetIsKinematic(true);
    Frames(1);
    EXPECT_EQ(regionLog->log, Log{"enter Boat"});
    // Wander inside (across into the second tile when there is one), never near a face.
    float far = GetParam().pieces == 2 ? 20 + 4 * step : 21.5f;
    // The ball's surface reaches at most 1.2 + 0.4 = 1.6 up or down, inside the half height of 2,
    // so it touches neither top nor bottom. With two tiles it passes x = 23.46, where they join,
    // and that inner wall must not count as leaving.
    for (int i = 0; i <= 40; ++i) {
        float t = i / 40.0f;
        rb->MovePosition({20 + (far - 20) * t, 1.2f * std::sin(6 * t), 0.8f * std::cos(5 * t)});
        Frames(1);
    }
    EXPECT_EQ(regionLog->log, Log{"enter Boat"});
    // One jump to y = 30 ends the overlap, and a single frame must be enough to report it.
    rb->MovePosition({20, 30, 0});
    Frames(1);
    EXPECT_EQ(regionLog->log, (Log{"enter Boat", "exit Boat"}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RegionTest,
                         ::testing::Values(RegionCase{"Primitive", 0}, RegionCase{"CustomMesh", 1},
                                           RegionCase{"TwoTiles", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RayCase {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    float maxDistance;
    const char* expect;  // name of the first object hit, "" for a miss
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, LayerMaskAndTriggerChoice) {
    const RayCase& rc = GetParam();
    auto* wall = Make("Wall", {0, 0, 5}, kWall)->AddComponent<BoxCollider>();
    // Both boxes are 1 deep, so their near faces are at z = 4.5 and z = 2.5, the distances the
    // cases expect.
    wall->SetSize({4, 4, 1});
    auto* gate = Make("Gate", {0, 0, 3}, kTrigger)->AddComponent<BoxCollider>();
    gate->SetIsTrigger(true);
    gate->SetSize({4, 4, 1});
    // Queried before any step: the colliders must already be there.
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, rc.maxDistance, rc.mask, rc.triggers);
    ASSERT_EQ(got, rc.expect[0] != 0);
    if (!got) return;
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), rc.expect);
    EXPECT_NEAR(hit.distance, rc.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, rc.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// The mask and the trigger choice must both let a collider through. ~(1u << 9) clears bit 9 and
// drops the gate by layer; the false flag drops it as a trigger, which leaves nothing to hit on
// the trigger layer. In the last case the ray ends at 2, short of the gate's face at 2.5.
INSTANTIATE_TEST_SUITE_P(Masks, RayTest,
                         ::testing::Values(RayCase{"Everything", Physics::kAllLayers, true, 100, "Gate", 2.5f},
                                           RayCase{"NoTriggers", Physics::kAllLayers, false, 100, "Wall", 4.5f},
                                           RayCase{"MaskSkipsTriggerLayer", ~(1u << kTrigger), true, 100, "Wall", 4.5f},
                                           RayCase{"OnlyTriggerLayer", 1u << kTrigger, true, 100, "Gate", 2.5f},
                                           RayCase{"OnlyTriggerLayerNoTriggers", 1u << kTrigger, false, 100, "", 0},
                                           RayCase{"TooShort", Physics::kAllLayers, true, 2, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysSeeChangesInTheSameFrameAndAllHitsComeNearestFirst) {
    GameObject* wallGo = Make("Wall", {0, 0, 5}, kWall);
    auto* wall = wallGo->AddComponent<BoxCollider>();
    auto* gate = Make("Gate", {0, 0, 3}, kTrigger)->AddComponent<BoxCollider>();
    gate->SetIsTrigger(true);
    Frames(1);
    std::vector<RaycastHit> hits;
    // The return value is the number of hits. The wall was made first but comes second, so the
    // order is by distance and not by creation.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100), 2);
    EXPECT_EQ(hits[0].collider, gate);
    EXPECT_EQ(hits[1].collider, wall);

    // No frame runs from here until the wall is destroyed, so each query must take in the latest
    // change itself. The new near face is at 8 - 0.5 = 7.5, and the false flag lets the ray pass
    // the gate.
    wallGo->GetTransform()->SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, false));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, false));
    wall->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, false));
    wallGo->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, false));
    wallGo->SetActive(true);
    // The reactivated wall must be in the count before it is destroyed, or the drop of one would
    // not show.
    Physics::SyncTransforms();
    int before = physics->ObjectCount();
    world.Destroy(wallGo);
    Frames(1);
    EXPECT_EQ(physics->ObjectCount(), before - 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, false));

    std::vector<Collider*> near;
    // The sphere reaches z = 2.7, short of the gate's centre at 3, so the hit comes from the box's
    // depth. Triggers are included when the call does not say.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2.2f}, 0.5f, near), 1);
    EXPECT_EQ(near.front(), gate);
}

TEST_F(PhysicsTest, CollisionStayNormalsPointAwayFromTheOther) {
    GameObject* floor = Make("Floor", {0, 0, 0}, kTerrain);
    auto* floorBox = floor->AddComponent<BoxCollider>();
    // The floor's top is at y = 0.5, and the ball comes to rest with its centre 0.5 above that, at
    // 1.0.
    floorBox->SetSize({10, 1, 10});
    auto* floorLog = floor->AddComponent<Recorder>();
    GameObject* ball = Make("Ball", {1, 1.5f, 0}, kHero);
    auto* ballCol = ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<Recorder>();
    Frames(60);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.0f, 0.05f);
    ASSERT_GT(ballLog->stays, 0);
    EXPECT_EQ(ballLog->lastOther, floorBox);
    EXPECT_NEAR(ballLog->lastNormal.y, 1, 1e-3f);
    EXPECT_NEAR(ballLog->lastPoint.y, 0.5f, 0.05f);
    // The floor has no Rigidbody and still gets the callback, with the same contact seen from its
    // side: its normal points down, away from the ball above.
    ASSERT_GT(floorLog->stays, 0);
    EXPECT_EQ(floorLog->lastOther, ballCol);
    EXPECT_NEAR(floorLog->lastNormal.y, -1, 1e-3f);
}

struct IgnoreCase {
    const char* name;
    bool ignoreBefore;
    bool allowAgain;  // ignored, then allowed again while overlapping
    Log expect;
};

void PrintTo(const IgnoreCase& c, std::ostream* os) {
    *os << c.name;
}

class IgnoreTest : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreTest, IgnoredLayerPairGivesNoTrigger) {
    const IgnoreCase& ic = GetParam();
    if (ic.ignoreBefore) Physics::IgnoreLayerCollision(kHero, kTrigger);
    // The pair is asked for in the opposite order to the one it is set in, so the rule must not
    // depend on order. In the Allowed case this also shows that no earlier setting is in force.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(kTrigger, kHero), ic.ignoreBefore);
    auto* box = Make("Zone", {0, 0, 0}, kTrigger)->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    GameObject* boat = Make("Boat", {0, 0, 0}, kHero);
    boat->AddComponent<SphereCollider>();
    boat->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* log = boat->AddComponent<Recorder>();
    Frames(3);
    if (ic.allowAgain) {
        // The boat has not moved, so the enter event must come from looking again at an overlap
        // that already exists.
        Physics::IgnoreLayerCollision(kHero, kTrigger, false);
        Frames(2);
    }
    EXPECT_EQ(log->log, ic.expect);
}

INSTANTIATE_TEST_SUITE_P(Matrix, IgnoreTest,
                         ::testing::Values(IgnoreCase{"Allowed", false, false, {"enter Zone"}},
                                           IgnoreCase{"Ignored", true, false, {}},
                                           IgnoreCase{"IgnoredThenAllowed", true, true, {"enter Zone"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, WorldGravityLeavesBodiesWithOwnGravityAlone) {
    GameObject* a = Make("A", {0, 10, 0}, 0);
    a->AddComponent<SphereCollider>();
    a->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* b = Make("B", {5, 10, 0}, 0);
    b->AddComponent<SphereCollider>();
    auto* rb = b->AddComponent<Rigidbody>();
    // Gravity is changed after the bodies exist and must still apply to them. Ten frames of 0.02 s
    // make 0.2 s, so B reaches -20 * 0.2 = -4 while A, with gravity switched off, stays at 10.
    Physics::SetGravity({0, -20, 0});
    Frames(10);
    EXPECT_FLOAT_EQ(a->GetTransform()->Position().y, 10);
    EXPECT_NEAR(rb->Velocity().y, -20 * 0.2f, 0.01f);
    rb->SetVelocity({0, 0, 0});
    // A velocity change takes neither mass nor time into account, and it must be readable before
    // the next frame.
    rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->Velocity().y, 3, 1e-5f);
}

}  // namespace

namespace {

// Pulls its body towards the world's centre, as spherical-world bodies do.
class PullToCentre : public Component {
    MAROVA_COMPONENT(PullToCentre)
public:
    void FixedUpdate() override {
        // Needs a Rigidbody on the same object and a position away from the origin, where no
        // inward direction exists. The negated unit vector points at the centre, so the pull is
        // 9.81 whatever the distance.
        auto* rb = GetComponent<Rigidbody>();
        rb->AddForce(-math::Normalize(rb->Position()) * 9.81f, ForceMode::Acceleration);
    }
};

TEST_F(PhysicsTest, BodyWithOwnGravityRestsOnTheSideOfTheSphereWithNormalAlongUp) {
    Earth();
    const Vector3 up = math::Normalize(Vector3(1, 0.2f, -0.4f));
    GameObject* hero = Make("Hero", up * 5.7f, kHero);
    // A capsule of height 1 ends 0.5 from its centre, so after starting at 5.7 it should rest 5 +
    // 0.5 = 5.5 from the origin.
    hero->AddComponent<CapsuleCollider>()->SetHeight(1.0f);
    auto* rb = hero->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    hero->AddComponent<PullToCentre>();
    auto* log = hero->AddComponent<Recorder>();
    Frames(100);
    ASSERT_GT(log->stays, 0);
    // Both vectors have length 1, so a dot product above 0.999 allows about 2.6 degrees between
    // them.
    EXPECT_GT(glm::dot(log->lastNormal, up), 0.999f);
    EXPECT_NEAR(glm::length(hero->GetTransform()->Position()), 5.5f, 0.1f);
}

TEST_F(PhysicsTest, ComponentsReadFromATemplate) {
    const char* text = R"({"name": "Tile", "layer": 8, "position": [0, 0, 10], "components": [
        {"type": "MeshFilter", "mesh": "HexPrism"},
        {"type": "MeshRenderer", "color": [0.2, 0.4, 0.6, 1], "transparent": true, "castShadows": false},
        {"type": "MeshCollider"},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2, "center": [0, 2, 0], "isTrigger": true},
        {"type": "Rigidbody", "mass": 3, "isKinematic": true, "constraints": 112, "useGravity": false}]})";
    std::string error;
    auto prefab = Prefab::FromText(text, "tile.json", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* tile = world.Instantiate(*prefab);
    ASSERT_TRUE(tile);
    auto* capsule = tile->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_TRUE(capsule->IsTrigger());
    auto* rb = tile->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->IsKinematic());
    // The text sets constraints to 112, and reading that back as frozen rotation shows that the
    // number reached the body.
    EXPECT_TRUE(rb->FreezeRotation());
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_EQ(capsule->AttachedRigidbody(), rb);
    auto* renderer = tile->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(renderer->color.b, 0.6f);
    EXPECT_TRUE(renderer->transparent);
    EXPECT_FALSE(renderer->castShadows);
    // The mesh collider took the filter's hex prism (top face at y = 0.5).
    RaycastHit hit;
    // The trigger capsule lies on this ray at y = 2; passing false for triggers lets the ray
    // through to the tile below. The mask matches because layer 8 in the text is kTerrain.
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, hit, 10, 1u << kTerrain, false));
    EXPECT_EQ(hit.collider, tile->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
    // The trigger capsule lies along z, 2 above the tile.
    ASSERT_TRUE(Physics::Raycast({0, 2, 5}, {0, 0, 1}, hit, 10, 1u << kTerrain, true));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.z, 10 - 0.75f, 0.02f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, DisablingAndDestroyingLeaveQuietlyAndBodiesHandBackTheirColliders) {
    GameObject* zone = Make("Zone", {0, 0, 0}, kTrigger);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    GameObject* boat = Make("Boat", {0, 0, 0}, kHero);
    auto* hull = boat->AddComponent<SphereCollider>();
    auto* rb = boat->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* log = boat->AddComponent<Recorder>();
    Frames(1);
    ASSERT_EQ(log->log, Log{"enter Zone"});
    // Switching the box off reports no exit, yet the overlap is forgotten, so switching it on
    // again gives a second enter.
    box->SetEnabled(false);
    Frames(1);
    box->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log->log, (Log{"enter Zone", "enter Zone"}));
    EXPECT_EQ(hull->AttachedRigidbody(), rb);

    // Without its body the hull stays in the world as a static collider.
    rb->SetEnabled(false);
    EXPECT_EQ(hull->AttachedRigidbody(), nullptr);
    RaycastHit hit;
    // The mask leaves out the zone around the hull, so the hit must come from the boat's layer.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, 1u << kHero));
    EXPECT_EQ(hit.collider, hull);
    rb->SetEnabled(true);
    EXPECT_EQ(hull->AttachedRigidbody(), rb);
    // Five frames of 0.02 s at speed 1 give 0.1. The body must carry its hull again after being
    // switched back on, with gravity still off.
    rb->SetVelocity({0, 1, 0});
    Frames(5);
    EXPECT_NEAR(boat->GetTransform()->Position().y, 0.1f, 1e-3f);

    world.Destroy(boat);
    Frames(2);
    // What remains is the zone's box; the boat's body and hull must both be gone.
    EXPECT_EQ(physics->ObjectCount(), 1);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << kHero));
}

}  // namespace
