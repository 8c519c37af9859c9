/*
 * Tests baking navigation meshes on a curved surface, planning paths over them and walking agents
 * along them. The ground is a grid of triangles on a sphere with a wall across its middle, both
 * offered to the bake as geometry sources. NavWorld builds that scene and runs one frame, which
 * bakes the surface; the tests then query the static NavMesh functions or step an agent frame by
 * frame. Expected lengths follow from the layout: about 16 straight across, and over 19 round the
 * wall. Some tests add a second patch to check overlapping or distant surfaces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kRadius = 73.4f;
constexpr int kGroundLayer = 8;
constexpr int kPropLayer = 9;

// A patch frame: +y is the sphere normal at the patch centre.
struct Patch {
    Vector3 normal = glm::normalize(Vector3(1, 2, 0.5f));
    // Derived from normal when the patch is created, so normal must stay declared first. Code that
    // assigns a new normal later has to compute the rotation again, as the tests with a second
    // patch do.
    Quaternion rotation = math::FromToRotation(Vector3(0, 1, 0), normal);
    Vector3 Centre() const { return normal * kRadius; }
    // (u, v) sideways from the centre, dropped onto the sphere.
    Vector3 OnSphere(float u, float v) const { return glm::normalize(rotation * Vector3(u, kRadius, v)) * kRadius; }
    // Returns sideways u in x, height over the tangent plane in y and v in z. On the sphere y
    // drops slightly below zero away from the centre, so the tests look at x and z.
    Vector3 ToLocal(Vector3 world) const { return glm::inverse(rotation) * (world - Centre()); }
};

// A square grid of triangles on the sphere, 2 * half wide.
class SphereGrid : public Component, public GeometrySource {
    MAROVA_COMPONENT(SphereGrid)
public:
    Patch patch;
    // Twice 12 over 24 cells gives cells one unit wide.
    float half = 12;
    int cells = 24;
    bool AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const override {
        // The lists may already hold other sources' triangles, so indices are counted from the
        // current end of verts.
        const int base = static_cast<int>(verts.size());
        const float step = 2 * half / static_cast<float>(cells);
        // Fills (cells + 1) squared points, with u running fastest, so the next point in v is one
        // row further on.
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) verts.push_back(patch.OnSphere(-half + i * step, -half + j * step));
        const int row = cells + 1;
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                int a = base + j * row + i;
                // Each cell becomes two triangles wound so that their normals point away from the
                // sphere's centre, which makes the ground face up.
                indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
            }
        return true;
    }
};

// A box standing on the patch, sunk a little so that the curve leaves no gap under it.
class PatchBox : public Component, public GeometrySource {
    MAROVA_COMPONENT(PatchBox)
public:
    Patch patch;
    // Measured from the sphere's centre in the patch's rotated frame, hence the y values near
    // kRadius. The sphere drops about 0.25 at the wall's ends, 6 units out, so a depth of 1.5
    // keeps them buried.
    Vector3 lo{-6, kRadius - 1.5f, -0.5f}, hi{6, kRadius + 3, 0.5f};
    bool AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const override {
        const int base = static_cast<int>(verts.size());
        for (int k = 0; k < 8; ++k) {
            // The three bits of k choose low or high per axis: k = 5 takes high x, low y and high
            // z.
            Vector3 c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
            // A rotation is enough, because the corners already include the distance from the
            // sphere's centre.
            verts.push_back(patch.rotation * c);
        }
        // Each row lists a face's corners in order around its rim, so that it can be split along
        // the diagonal from the first to the third.
        static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (auto& f : faces)
            indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        return true;
    }
};

// The common scene: ground, wall and a surface already baked when the constructor returns. Tests
// may thus plan paths right away, and can remove the wall or add surfaces afterwards.
struct NavWorld {
    World world;
    Patch patch;
    GameObject* surfaceObject = nullptr;
    NavMeshSurface* surface = nullptr;
    GameObject* wall = nullptr;

    // The surface collects its children, or (volume mode) the ground layer inside its box; the wall is
    // on the prop layer in volume mode, so that the mask leaves it out.
    explicit NavWorld(bool volumeMode = false) {
        InstallNavigation(world);
        surfaceObject = world.CreateGameObject("Region");
        // The surface object takes the patch's frame, so its up axis is the local sphere normal
        // and its volume box lies flat on the ground.
        surfaceObject->GetTransform()->SetPositionAndRotation(patch.Centre(), patch.rotation);
        // In volume mode the ground has no parent, so the surface can find it by box and layer but
        // not as a child.
        GameObject* ground = world.CreateGameObject("Ground", volumeMode ? nullptr : surfaceObject->GetTransform());
        ground->SetLayer(kGroundLayer);
        ground->AddComponent<SphereGrid>()->patch = patch;
        wall = world.CreateGameObject("Wall", volumeMode ? nullptr : surfaceObject->GetTransform());
        wall->SetLayer(volumeMode ? kPropLayer : kGroundLayer);
        wall->AddComponent<PatchBox>()->patch = patch;
        surface = surfaceObject->AddComponent<NavMeshSurface>();
        surface->settings.cellSize = 0.25f;
        surface->settings.cellHeight = 0.1f;
        if (volumeMode) {
            surface->collectObjects = NavCollectObjects::Volume;
            // The mask holds bit 8 alone; the wall on layer 9 falls outside it.
            surface->layerMask = 1u << kGroundLayer;
            // Reaches 10 units each way from the patch centre, enough to hold the start and goal
            // at v -8 and 8.
            surface->size = Vector3(20, 8, 20);
            surface->center = Vector3(0, 0, 0);
        }
        world.Frame(1 / 60.0f);  // Start bakes it
    }
    // Start and goal face each other across the wall, which fills v from -0.5 to 0.5, so a
    // straight path between them would cross it.
    Vector3 Start() const { return patch.OnSphere(0, -8); }
    Vector3 Goal() const { return patch.OnSphere(0, 8); }
};

// How far a point lies above or below the sphere.
float RadialError(Vector3 p) { return std::fabs(glm::length(p) - kRadius); }

}  // namespace

// Pairs a way of collecting geometry with whether the wall should end up in the mesh and force a
// detour.
struct BakeCase {
    const char* name;
    bool volumeMode;
    bool expectDetour;
};

class NavBake : public ::testing::TestWithParam<BakeCase> {};

TEST_P(NavBake, PathFollowsTheSphereAndAvoidsCollectedObstacles) {
    NavWorld nw(GetParam().volumeMode);
    ASSERT_TRUE(nw.surface->HasData());
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(nw.Start(), nw.Goal(), corners));
    ASSERT_GE(corners.size(), 2u);
    // Corners must lie on the ground itself, not on a flat plane through the patch.
    for (Vector3 c : corners) EXPECT_LT(RadialError(c), 0.3f);
    const float len = NavMesh::PathLength(corners);
    float widest = 0;
    // The largest sideways distance of a corner shows whether the path left the straight line at u
    // = 0.
    for (Vector3 c : corners) widest = std::max(widest, std::fabs(nw.patch.ToLocal(c).x));
    if (GetParam().expectDetour) {
        // Going round a wall end at u = 6 takes about 9.6 units to reach it, 1 along its thickness
        // and 9.6 to the goal, some 20 in all.
        EXPECT_GT(len, 19.f);
        EXPECT_GT(widest, 6.f);  // round the end of the wall
    } else {
        // Without the wall the arc is about 15.9 long; the margin allows for the coarse cells.
        EXPECT_LT(len, 16.5f);
        EXPECT_LT(widest, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NavBake,
                         ::testing::Values(BakeCase{"ChildrenWithWall", false, true},
                                           BakeCase{"VolumeMaskSkipsWallLayer", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavSurface, RebuildAfterTheObstacleGoesGivesAShorterPath) {
    NavWorld nw;
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(nw.Start(), nw.Goal(), corners));
    const float before = NavMesh::PathLength(corners);
    // Kept so that the test can tell a fresh bake from data that was simply left in place.
    const auto version = nw.surface->DataVersion();

    nw.world.Destroy(nw.wall);
    // A frame runs between the removal and the bake, so the wall is gone before the surface
    // collects its geometry.
    nw.world.Frame(1 / 60.0f);
    ASSERT_TRUE(nw.surface->BuildNavMesh());
    EXPECT_NE(nw.surface->DataVersion(), version);
    ASSERT_TRUE(NavMesh::CalculatePath(nw.Start(), nw.Goal(), corners));
    const float after = NavMesh::PathLength(corners);
    EXPECT_LT(after, before - 3);
    // The arc from v -8 to 8 is 2 * 73.4 * atan(8 / 73.4), about 15.9.
    EXPECT_NEAR(after, 16.f, 0.5f);

    // Queries are static and search the surfaces that hold data; with the data removed the same
    // request has to fail.
    nw.surface->RemoveData();
    EXPECT_FALSE(NavMesh::CalculatePath(nw.Start(), nw.Goal(), corners));
}

TEST(NavAgent, WalksRoundTheWallToItsDestinationOnTheSphere) {
    NavWorld nw;
    GameObject* body = nw.world.CreateGameObject("Body");
    // Facing away from the goal, so that it has to turn.
    body->GetTransform()->SetPositionAndRotation(nw.Start(), nw.patch.rotation * math::AngleAxis(180, Vector3(0, 1, 0)));
    auto* agent = body->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 0.5f;
    // The path is ready as soon as this returns; the agent has not needed a frame yet.
    ASSERT_TRUE(agent->SetDestination(nw.Goal()));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(agent->PathComplete());
    // The remaining distance is measured along the path: the straight line to the goal would be
    // only about 16.
    EXPECT_GT(agent->RemainingDistance(), 19.f);

    int frames = 0;
    float worstRadial = 0, worstUp = 1;
    bool enteredWall = false;
    Transform* tr = body->GetTransform();
    // The negated comparison keeps looping if the distance is not a number, so such a value runs
    // into the frame limit instead of passing as arrival. The limit of 600 frames is 20 seconds,
    // while some 20 units at speed 4 take around 5.
    for (; frames < 600 && !(agent->RemainingDistance() <= agent->stoppingDistance); ++frames) {
        nw.world.Frame(1 / 30.0f);
        Vector3 p = tr->Position();
        // The worst values over the whole walk are kept, because a check at the end would miss a
        // moment off the ground or tilted.
        worstRadial = std::max(worstRadial, RadialError(p));
        worstUp = std::min(worstUp, glm::dot(tr->Up(), glm::normalize(p)));
        Vector3 l = nw.patch.ToLocal(p);
        // The wall's footprint in patch coordinates; these limits must match the x and z of lo and
        // hi in PatchBox.
        enteredWall |= std::fabs(l.x) < 6 && std::fabs(l.z) < 0.5f;
    }
    EXPECT_LT(frames, 600);
    // The agent may stop as far away as its stopping distance; the extra 0.3 covers the mesh's
    // distance from the true sphere.
    EXPECT_LE(glm::distance(tr->Position(), nw.Goal()), agent->stoppingDistance + 0.3f);
    EXPECT_LT(worstRadial, 0.3f);
    // A dot product of 0.999 allows a tilt of about 2.6 degrees from the sphere's normal.
    EXPECT_GT(worstUp, 0.999f);
    EXPECT_FALSE(enteredWall);
    // Facing the way it went: toward +v of the patch on its last leg.
    EXPECT_GT(glm::dot(tr->Forward(), nw.patch.rotation * Vector3(0, 0, 1)), 0.5f);

    // Arrived and held there.
    Vector3 rest = tr->Position();
    // One more frame shows that the agent does not creep on or swing back once it has arrived.
    nw.world.Frame(1 / 30.0f);
    EXPECT_LT(glm::distance(tr->Position(), rest), 1e-4f);
    EXPECT_EQ(agent->Velocity(), Vector3(0));
}

TEST(NavAgent, KeepsWalkingAcrossARebuildAndTakesTheNewShortcut) {
    NavWorld nw;
    GameObject* body = nw.world.CreateGameObject("Body");
    body->GetTransform()->SetPosition(nw.Start());
    auto* agent = body->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination(nw.Goal()));
    // Twenty frames are two thirds of a second, at most 2.7 units at speed 4, so the agent is
    // still well short of the wall when it goes.
    for (int i = 0; i < 20; ++i) nw.world.Frame(1 / 30.0f);

    nw.world.Destroy(nw.wall);
    nw.world.Frame(1 / 30.0f);
    ASSERT_TRUE(nw.surface->BuildNavMesh());
    // The agent gets a frame after the bake to notice the new mesh and plan again; its destination
    // is not set a second time.
    nw.world.Frame(1 / 30.0f);
    ASSERT_TRUE(agent->HasPath());
    Transform* tr = body->GetTransform();
    // Planned again on the new mesh: straight at the goal now.
    EXPECT_LT(agent->RemainingDistance(), glm::distance(tr->Position(), nw.Goal()) + 0.2f);
    int frames = 0;
    // The limit is 10 seconds, ample for a straight walk of under 16 units at speed 4.
    for (; frames < 300 && agent->RemainingDistance() > agent->stoppingDistance; ++frames) nw.world.Frame(1 / 30.0f);
    EXPECT_LT(frames, 300);
    EXPECT_LE(glm::distance(tr->Position(), nw.Goal()), agent->stoppingDistance + 0.3f);
    EXPECT_LT(RadialError(tr->Position()), 0.3f);
}

TEST(NavAgent, StoppedAgentHoldsAndScaledTimeDrivesIt) {
    NavWorld nw;
    GameObject* body = nw.world.CreateGameObject("Body");
    body->GetTransform()->SetPosition(nw.patch.OnSphere(-8, 4));
    auto* agent = body->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(nw.patch.OnSphere(8, 4)));
    // Stopping keeps the path, so clearing the flag later lets the agent go on without a new
    // destination.
    agent->isStopped = true;
    Vector3 start = body->GetTransform()->Position();
    nw.world.Frame(0.1f);
    EXPECT_LT(glm::distance(body->GetTransform()->Position(), start), 0.2f);  // only snapped onto the surface
    agent->isStopped = false;
    // The time scale is static and shared by all worlds, so it has to go back to 1 before the test
    // ends.
    Time::SetTimeScale(0);
    start = body->GetTransform()->Position();
    nw.world.Frame(0.1f);
    // Exact equality is intended: with no time passing, the position must not change at all.
    EXPECT_EQ(body->GetTransform()->Position(), start);
    Time::SetTimeScale(1);
    nw.world.Frame(0.1f);
    // The bound is small because the agent speeds up from rest and has had a single frame of 0.1
    // seconds.
    EXPECT_GT(glm::distance(body->GetTransform()->Position(), start), 0.01f);
}

TEST(NavAgent, ReachesATargetThatOnlyAnOverlappingSurfaceHolds) {
    NavWorld nw;
    // A second patch overlapping the first one's +u edge and reaching well beyond it.
    Patch next;
    // Centred at u = 20, the second patch covers the first one's frame from about u = 8 onwards,
    // while the first ends at 12.
    next.normal = glm::normalize(nw.patch.OnSphere(20, 0));
    next.rotation = math::FromToRotation(Vector3(0, 1, 0), next.normal);
    GameObject* region = nw.world.CreateGameObject("NextRegion");
    region->GetTransform()->SetPositionAndRotation(next.Centre(), next.rotation);
    nw.world.CreateGameObject("Ground", region->GetTransform())->AddComponent<SphereGrid>()->patch = next;
    auto* nextSurface = region->AddComponent<NavMeshSurface>();
    // The bake is asked for by hand on the next line, so the one at Start is turned off.
    nextSurface->buildOnStart = false;
    ASSERT_TRUE(nextSurface->BuildNavMesh());

    // Into the overlap on the first surface, then on to a point only the second one holds.
    GameObject* body = nw.world.CreateGameObject("Body");
    body->GetTransform()->SetPosition(nw.patch.OnSphere(0, 4));
    auto* agent = body->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    // The point at u = 10 lies in the overlap, so from there the agent stands on both surfaces.
    ASSERT_TRUE(agent->SetDestination(nw.patch.OnSphere(10, 4)));
    for (int i = 0; i < 120 && agent->RemainingDistance() > 0.1f; ++i) nw.world.Frame(1 / 30.0f);
    // At u = 27 the point is far past the first patch's edge at 12 and can be reached on the
    // second surface alone.
    const Vector3 farther = nw.patch.OnSphere(27, 2);
    ASSERT_TRUE(agent->SetDestination(farther));
    EXPECT_TRUE(agent->PathComplete());
    for (int i = 0; i < 150 && agent->RemainingDistance() > 0.1f; ++i) nw.world.Frame(1 / 30.0f);
    EXPECT_LT(glm::distance(body->GetTransform()->Position(), farther), 0.4f);
    // A point that no surface holds is still refused, and the agent stays where it is.
    const Vector3 rest = body->GetTransform()->Position();
    // The second patch ends about 31 units along the arc and this point is about 50 along it, so
    // neither surface is near.
    EXPECT_FALSE(agent->SetDestination(nw.patch.OnSphere(60, 0)));
    nw.world.Frame(1 / 30.0f);
    EXPECT_LT(glm::distance(body->GetTransform()->Position(), rest), 1e-3f);
    // A refused destination must not take the agent off its mesh.
    EXPECT_TRUE(agent->IsOnNavMesh());
}

// A target given by its place on the patch, then raised along the sphere's normal by lift, or
// lowered if lift is negative.
struct OffMeshCase {
    const char* name;
    float u, v, lift;
};

class NavOffMesh : public ::testing::TestWithParam<OffMeshCase> {};

TEST_P(NavOffMesh, DestinationAwayFromTheSurfaceIsRefused) {
    NavWorld nw;
    GameObject* body = nw.world.CreateGameObject("Body");
    body->GetTransform()->SetPosition(nw.Start());
    auto* agent = body->AddComponent<NavMeshAgent>();
    const auto& c = GetParam();
    Vector3 target = nw.patch.OnSphere(c.u, c.v);
    // Done in this order because OnSphere drops the point onto the sphere, so height has to be
    // added afterwards.
    target += glm::normalize(target) * c.lift;
    EXPECT_FALSE(agent->SetDestination(target));
    EXPECT_FALSE(agent->HasPath());
    // Without a path the remaining distance is 0, just as on arrival. Code that waits for arrival
    // must therefore check the result of SetDestination first.
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    std::vector<Vector3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath(nw.Start(), target, corners));
    NavMeshHit hit;
    // The second argument limits the search: no mesh lies within 1 unit of these targets.
    EXPECT_FALSE(NavMesh::SamplePosition(target, 1.f, hit));
}

INSTANTIATE_TEST_SUITE_P(Targets, NavOffMesh,
                         ::testing::Values(OffMeshCase{"BeyondThePatch", 30, 0, 0}, OffMeshCase{"HighAbove", 0, 5, 12},
                                           OffMeshCase{"DeepBelow", 0, 5, -12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshQuery, SamplesOnTheSurfaceThatHoldsThePoint) {
    NavWorld nw;
    // A second region on the far side of the sphere.
    Patch far;
    // The opposite normal puts this patch a full diameter away, so the two surfaces share no
    // ground.
    far.normal = -nw.patch.normal;
    far.rotation = math::FromToRotation(Vector3(0, 1, 0), far.normal);
    GameObject* region = nw.world.CreateGameObject("FarRegion");
    region->GetTransform()->SetPositionAndRotation(far.Centre(), far.rotation);
    GameObject* ground = nw.world.CreateGameObject("Ground", region->GetTransform());
    ground->AddComponent<SphereGrid>()->patch = far;
    auto* farSurface = region->AddComponent<NavMeshSurface>();
    farSurface->buildOnStart = false;
    ASSERT_TRUE(farSurface->BuildNavMesh());

    NavMeshHit hit;
    // Scaling by 1.01 lifts the probe about 0.73 above the ground, inside the search distance of
    // 2.
    Vector3 probe = far.OnSphere(3, -2) * 1.01f;
    ASSERT_TRUE(NavMesh::SamplePosition(probe, 2.f, hit));
    // The hit names the surface it was found on, which is how the two regions are told apart.
    EXPECT_EQ(hit.surface, farSurface);
    EXPECT_LT(glm::distance(hit.position, far.OnSphere(3, -2)), 0.3f);
    ASSERT_TRUE(NavMesh::SamplePosition(nw.patch.OnSphere(-3, 5), 1.f, hit));
    EXPECT_EQ(hit.surface, nw.surface);

    // An agent put on the far side walks there, and warping it brings it back to the first region.
    GameObject* body = nw.world.CreateGameObject("Body");
    body->GetTransform()->SetPosition(far.OnSphere(0, 0));
    auto* agent = body->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(far.OnSphere(4, 4)));
    EXPECT_FALSE(agent->SetDestination(nw.Goal()));  // another region's surface is out of reach
    // Warp sets the agent down on whichever surface is at the new place, so the goal refused just
    // before is accepted afterwards.
    ASSERT_TRUE(agent->Warp(nw.Start()));
    EXPECT_LT(glm::distance(body->GetTransform()->Position(), nw.Start()), 0.3f);
    EXPECT_TRUE(agent->SetDestination(nw.Goal()));
}

TEST(NavComponents, ReadTheirSceneValues) {
    World world;
    InstallNavigation(world);
    // The registry must know the component types before the prefab below names them in its text.
    RegisterNavComponents(world.Registry());
    const char* text = R"({"name": "Gen", "components": [
        {"type": "NavMeshSurface", "collectObjects": "Volume", "layerMask": ["Water", "UI"], "size": [30, 8, 30],
         "center": [0, 1, 0], "agentRadius": 0.8, "agentClimb": 0.6, "cellSize": 0.3, "cellHeight": -1,
         "buildOnStart": false}],
      "children": [{"name": "Body", "components": [
        {"type": "NavMeshAgent", "speed": 6, "angularSpeed": 360, "acceleration": 20, "stoppingDistance": 1.5,
         "updateRotation": false}]}]})";
    std::string error;
    auto prefab = Prefab::FromText(text, "nav.json", &error);
    ASSERT_TRUE(prefab) << error;
    // The error count is shared by the whole process, so the test compares with the value before
    // and not with zero.
    const auto errorsBefore = Log::ErrorCount();
    GameObject* gen = world.Instantiate(*prefab);
    ASSERT_TRUE(gen);
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);  // the negative cell height, named and ignored
    auto* surface = gen->GetComponent<NavMeshSurface>();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->collectObjects, NavCollectObjects::Volume);
    // The names stand for layers 4 and 5, so the mask is 16 + 32 = 48.
    EXPECT_EQ(surface->layerMask, (1u << 4) | (1u << 5));
    EXPECT_EQ(surface->size, Vector3(30, 8, 30));
    EXPECT_EQ(surface->center, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(surface->settings.agentRadius, 0.8f);
    EXPECT_FLOAT_EQ(surface->settings.agentClimb, 0.6f);
    EXPECT_FLOAT_EQ(surface->settings.cellSize, 0.3f);
    // A rejected value leaves the default in place, and the rest of the component is still read.
    EXPECT_FLOAT_EQ(surface->settings.cellHeight, NavBuildSettings{}.cellHeight);
    EXPECT_FALSE(surface->buildOnStart);
    auto* agent = gen->GetComponentInChildren<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->speed, 6);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 360);
    EXPECT_FLOAT_EQ(agent->acceleration, 20);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 1.5f);
    EXPECT_FALSE(agent->updateRotation);
    // This key is missing from the text, so the component's own default has to remain.
    EXPECT_TRUE(agent->updatePosition);
    // Nothing to bake yet: refused with an error, no data.
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->HasData());
}
