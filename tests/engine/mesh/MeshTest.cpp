/*
 * Tests the built-in primitive meshes, merging of meshes and the conversion of a mesh to
 * world-space triangles. Each primitive is checked by geometry rather than by vertex lists:
 * bounds, agreement of winding and normals, closedness and enclosed volume. Tessellation can thus
 * change without breaking the tests, as long as the shape stays true. The volume helper also
 * serves the merge test, because its sign shows whether the triangles still face outwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Adds up the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the sum is the enclosed volume, positive when the triangles face outwards and negative when
// they face inwards.
float SignedVolume(const Mesh& m) {
    double v = 0;
    // Writing i + 2 < size avoids the unsigned wrap that size - 2 would cause for an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(v);
}

// Every edge (by welded position) used once in each direction: the surface is closed and consistently wound.
bool ClosedAndConsistent(const Mesh& m) {
    // Positions are rounded to 0.0001, so vertices duplicated for separate normals or uvs count as
    // one point.
    auto key = [](Vector3 p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{key(m.vertices[m.indices[i + k]]), key(m.vertices[m.indices[i + (k + 1) % 3]])}];
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        // Two neighbours with the same winding run along their shared edge in opposite directions.
        // A missing reverse means a hole, and a count above 1 means a flipped or doubled triangle.
        if (n != 1 || back == edges.end() || back->second != 1) return false;
    }
    return true;
}

struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
    float volume;  // 0 for open surfaces
};

// GoogleTest finds this by overload and prints the shape's name for the parameter.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, SizeVolumeAndWindingAsDocumented) {
    const PrimitiveCase& pc = GetParam();
    auto mesh = Mesh::Primitive(pc.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, Mesh::Primitive(pc.name));  // built once, shared
    EXPECT_TRUE(mesh->IsPrimitive());
    // Asserted, not just expected, since the winding loop below indexes the normals by vertex
    // number.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->vertices.size());
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(mesh->LocalBounds().min[a], pc.min[a], 1e-4f) << pc.name << " axis " << a;
        EXPECT_NEAR(mesh->LocalBounds().max[a], pc.max[a], 1e-4f) << pc.name << " axis " << a;
    }
    // Each triangle faces the way its vertex normals say.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        int a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // The cross product's length is twice the triangle's area, so a triangle without area
        // fails the strict test too.
        Vector3 n = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
        ASSERT_GT(glm::dot(n, mesh->normals[a] + mesh->normals[b] + mesh->normals[c]), 0)
            << pc.name << " tri " << i / 3;
    }
    if (pc.volume > 0) {
        EXPECT_TRUE(ClosedAndConsistent(*mesh)) << pc.name;
        // Flat facets only approximate curved shapes, hence the 4 % margin.
        EXPECT_NEAR(SignedVolume(*mesh), pc.volume, pc.volume * 0.04f) << pc.name;
    }
}

// Half the width across the flats of a hexagon with corner radius 1. Its area is 3 * 0.8660254 =
// 2.5980762, which at height 1 is also the volume.
const float kHalfRoot3 = 0.8660254f;
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"HexPrism", {-kHalfRoot3, -0.5f, -1}, {kHalfRoot3, 0.5f, 1}, 2.5980762f},
                      PrimitiveCase{"HexPrismFlat", {-1, -0.5f, -kHalfRoot3}, {1, 0.5f, kHalfRoot3}, 2.5980762f},
                      PrimitiveCase{"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
                      PrimitiveCase{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.5235988f},
                      PrimitiveCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1.5707963f},
                      PrimitiveCase{"Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.2617994f},
                      PrimitiveCase{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1.3089969f},
                      PrimitiveCase{"Plane", {-5, 0, -5}, {5, 0, 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, UnknownPrimitiveIsNull) {
    EXPECT_EQ(Mesh::Primitive("Teapot"), nullptr);
}

TEST(MeshTest, AppendThroughAMirrorKeepsTrianglesFacingOut) {
    Mesh merged;
    // The negative x scale mirrors the box, which reverses its winding; Append has to swap it back
    // or the volume would be -2. The box is 2 wide around x 3, so its bounds start at 2.
    merged.Append(*Mesh::Primitive("Box"), math::TRS(Vector3(3, 0, 0), math::Identity(), Vector3(-2, 1, 1)));
    EXPECT_NEAR(SignedVolume(merged), 2.0f, 1e-4f);
    EXPECT_NEAR(merged.LocalBounds().min.x, 2.0f, 1e-5f);
    EXPECT_FALSE(merged.IsPrimitive());
}

TEST(MeshTest, FilterGivesWorldTriangles) {
    World world;
    GameObject* go = world.CreateGameObject("Tile");
    go->GetTransform()->SetPosition({10, 0, 0});
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* filter = go->AddComponent<MeshFilter>();
    std::vector<Vector3> verts;
    std::vector<int> idx;
    // A filter without a mesh reports false.
    EXPECT_FALSE(filter->AppendWorldTriangles(verts, idx));
    ASSERT_TRUE(filter->SetPrimitive("Box"));
    // With one vertex already present the new indices must begin at 1; the loop below checks this.
    verts.push_back({});  // appends after what is already there
    ASSERT_TRUE(filter->AppendWorldTriangles(verts, idx));
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(idx.size(), 36u);
    for (int i : idx) {
        ASSERT_GE(i, 1);
        // Half the unit box, 0.5, times the scale of 2 puts each corner 1 away from the object's x
        // of 10.
        EXPECT_NEAR(std::fabs(verts[i].x - 10), 1, 1e-5f);
    }
}

}  // namespace
