/*
 * Builds mesh colliders from vertex and triangle arrays written straight into a JSON template and
 * checks good and bad data. Each test registers the physics components, parses the text into a
 * prefab and instantiates it; mesh data is judged at that last step, not at parsing. Good data is
 * checked with sphere overlap queries before a frame has run, bad data through the error text that
 * reaches a log listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A trigger whose mesh the template carries: two separate boxes (as two cubes' corners) make one
// collider with two convex pieces, and a sphere inside either piece overlaps it.
TEST(MeshColliderInline, TwoPartTriggerFromTemplateData) {
    World world;
    RegisterPhysicsComponents(world.Registry());
    InstallPhysics(world);
    std::string verts, tris;
    int base = 0;
    for (float x0 : {0.0f, 10.0f}) {
        for (int i = 0; i < 8; ++i) {
            if (!verts.empty()) verts += ",";
            // The three low bits of i pick the corner, so i = 5 in the second box gives (11, 0,
            // 1).
            verts += std::to_string(x0 + float(i & 1)) + "," + std::to_string(float((i >> 1) & 1)) + "," +
                     std::to_string(float((i >> 2) & 1));
        }
        const int faces[][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
        // Both boxes share one vertex list, so base shifts the second box by 8: face {4, 6, 7}
        // becomes 12,14,15.
        for (auto& f : faces)
            for (int k : f) tris += (tris.empty() ? "" : ",") + std::to_string(base + k);
        base += 8;
    }
    std::string text = R"({"name": "Region", "components": [{"type": "MeshCollider", "isTrigger": true, "vertices": [)" +
                       verts + R"(], "triangles": [)" + tris + "]}]}";
    std::string error;
    auto prefab = Prefab::FromText(text, "region.json", &error);
    ASSERT_TRUE(prefab) << error;
    auto before = Log::ErrorCount();
    GameObject* go = world.Instantiate(*prefab);
    ASSERT_TRUE(go);
    EXPECT_EQ(Log::ErrorCount(), before);
    auto* mc = go->GetComponent<MeshCollider>();
    ASSERT_TRUE(mc && mc->SharedMesh());
    EXPECT_EQ(mc->SharedMesh()->TriangleCount(), 24);
    std::vector<Collider*> hits;
    // Each point is a box's centre, 0.5 from the nearest face, so a radius of 0.1 touches no
    // triangle and a hit needs a solid piece.
    for (Vector3 p : {Vector3(0.5f), Vector3(10.5f, 0.5f, 0.5f)}) {
        EXPECT_EQ(Physics::OverlapSphere(p, 0.1f, hits), 1) << p.x;
        if (!hits.empty()) {
            EXPECT_EQ(hits[0], mc);
        }
    }
    EXPECT_EQ(Physics::OverlapSphere(Vector3(5, 0.5f, 0.5f), 0.1f, hits), 0);  // between the pieces
}

TEST(MeshColliderInline, BadDataNamesTheSource) {
    World world;
    RegisterPhysicsComponents(world.Registry());
    // In turn: two numbers where a vertex takes three, index 3 with vertices 0 to 2, and no
    // triangles at all.
    const char* cases[] = {
        R"({"components": [{"type": "MeshCollider", "vertices": [0, 0], "triangles": [0, 0, 0]}]})",
        R"({"components": [{"type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 3]}]})",
        R"({"components": [{"type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0]}]})",
    };
    for (const char* text : cases) {
        std::string error, line;
        auto prefab = Prefab::FromText(text, "bad.json", &error);
        ASSERT_TRUE(prefab) << error;
        // The listener holds line by reference, so it has to be removed before line goes out of
        // scope.
        int h = Log::AddListener([&](LogLevel level, std::string_view t) {
            if (level == LogLevel::Error) line = std::string(t);
        });
        world.Instantiate(*prefab);
        Log::RemoveListener(h);
        EXPECT_NE(line.find("bad.json: MeshCollider"), std::string::npos) << text << " -> " << line;
    }
}

}  // namespace
