/*
 * Picks the cheapest Bullet shape that behaves correctly for a mesh and builds it. The mesh comes
 * from Read, SetSharedMesh or the sibling MeshFilter; BuildShape welds its vertices and then takes
 * one of three ways: one convex hull, the mesh's own triangles, or a compound of hulls for a
 * trigger. Triangle data is unscaled and shared between colliders through a cache, while hulls
 * have the scale baked into their points. Shapes made for a collider go into its ShapeSet, which
 * also keeps the shared data alive.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {
using namespace physics_detail;

namespace {

// Triangle data shared by every static collider of one mesh (tiles repeat the same few meshes).
struct TriangleData {
    // The array below points straight into this mesh's vertices and indices, so the mesh must live
    // as long. Members are destroyed in reverse order: tree, array, mesh.
    std::shared_ptr<const Mesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

std::shared_ptr<TriangleData> SharedTriangles(const std::shared_ptr<const Mesh>& mesh) {
    // Weak entries: the data lives only while some collider holds it in keepAlive. Live data also
    // holds its mesh, so the address used as key cannot pass to another mesh meanwhile; an expired
    // entry fails to lock and is replaced.
    static std::unordered_map<const Mesh*, std::weak_ptr<TriangleData>> cache;
    if (auto it = cache.find(mesh.get()); it != cache.end())
        if (auto live = it->second.lock()) return live;
    auto d = std::make_shared<TriangleData>();
    d->mesh = mesh;
    // Bullet reads the buffers in place, stepping three ints per triangle and one Vector3 per
    // vertex. The vertex list must not be empty, which BuildShape checks beforehand.
    d->array = std::make_unique<btTriangleIndexVertexArray>(
        mesh->TriangleCount(), const_cast<int*>(mesh->indices.data()), int(3 * sizeof(int)), int(mesh->vertices.size()),
        const_cast<float*>(&mesh->vertices[0].x), int(sizeof(Vector3)));
    d->bvh = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true, true);
    cache[mesh.get()] = d;
    return d;
}

btConvexHullShape* Hull(ShapeSet& owned, const std::vector<Vector3>& points, Vector3 scale) {
    auto* hull = owned.Make<btConvexHullShape>();
    // The false puts off the bounds update, which then runs once after the loop instead of for
    // each point.
    for (auto& p : points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
}

// Vertices welded by position, so faces that only share corners (split for flat normals) count as one part.
std::vector<int> Weld(const Mesh& mesh, std::vector<Vector3>& unique) {
    std::map<std::tuple<long, long, long>, int> index;
    std::vector<int> map(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 v = mesh.vertices[i];
        // Positions are rounded to 1/10000 of a unit: 0.5 and 0.50001 both give 5000 and become
        // one point, placed where the first of them was.
        auto key = std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
        auto [it, added] = index.emplace(key, int(unique.size()));
        if (added) unique.push_back(v);
        map[i] = it->second;
    }
    return map;
}

// Follows parents up to the entry that is its own parent, pointing entries at their grandparent on
// the way so that later walks are shorter.
int FindRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

std::shared_ptr<const Mesh> ReadInlineMesh(const json::Value& value, const std::string& source) {
    const json::Value* v = json::Member(value, "vertices");
    const json::Value* t = json::Member(value, "triangles");
    auto fail = [&](const char* what) {
        Log::Error(source + ": MeshCollider " + what);
        return std::shared_ptr<const Mesh>();
    };
    // The caller has already found "vertices", so only its form is tested; "triangles" may be
    // absent altogether.
    if (!v->IsArray() || v->Size() % 3 != 0 || v->Empty()) return fail("\"vertices\" must be a non-empty array of x, y, z numbers");
    if (!t || !t->IsArray() || t->Size() % 3 != 0 || t->Empty())
        return fail("\"triangles\" must be a non-empty array of vertex index triples");
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "inline";
    for (rapidjson::SizeType i = 0; i < v->Size(); i += 3) {
        if (!(*v)[i].IsNumber() || !(*v)[i + 1].IsNumber() || !(*v)[i + 2].IsNumber()) return fail("\"vertices\" holds a non-number");
        mesh->vertices.emplace_back((*v)[i].GetFloat(), (*v)[i + 1].GetFloat(), (*v)[i + 2].GetFloat());
    }
    for (auto& e : t->GetArray()) {
        // Weld's result and Bullet's buffers are indexed with these numbers unchecked later, so a
        // bad one has to stop here.
        if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() >= int(mesh->vertices.size()))
            return fail("\"triangles\" holds an index outside \"vertices\"");
        mesh->indices.push_back(e.GetInt());
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> MeshCollider::SharedMesh() const {
    if (mesh_) return mesh_;
    if (auto* f = GetGameObject() ? GetComponent<MeshFilter>() : nullptr) return f->GetMesh();
    return nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    // There is no equality test, so each call asks for a rebuild. Null goes back to the sibling
    // MeshFilter's mesh.
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
    if (on == convex_) return;
    convex_ = on;
    ShapeChanged();
}

btCollisionShape* MeshCollider::BuildShape(Vector3 scale, ShapeSet& owned) {
    auto mesh = SharedMesh();
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) {
        Log::Error("MeshCollider on " + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                   ": no mesh (set one, name a primitive, or add a MeshFilter)");
        // With a null root RebuildCollider leaves the collider registered but without any shape,
        // until a later change queues it again.
        return nullptr;
    }
    std::vector<Vector3> points;
    std::vector<int> weld = Weld(*mesh, points);
    // Primitives are convex already: their hull is exact and cheaper than triangles.
    if (mesh->IsPrimitive() || convex_ || BuildingForDynamicBody()) return Hull(owned, points, scale);
    if (!IsTrigger()) {
        auto tris = SharedTriangles(mesh);
        // The scaled shape is a thin wrapper that only points at the shared tree; without this
        // reference the tree could be freed under it.
        owned.keepAlive = tris;
        return owned.Make<btScaledBvhTriangleMeshShape>(tris->bvh.get(), ToBt(scale));
    }
    // A trigger: one hull per connected part, so a body inside any part overlaps a solid.
    std::vector<int> parent(points.size());
    // Each point starts as a part of its own; every triangle then joins the parts of its three
    // corners.
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        int a = FindRoot(parent, weld[mesh->indices[i]]);
        for (int k = 1; k < 3; ++k) {
            int b = FindRoot(parent, weld[mesh->indices[i + k]]);
            // Triangles (0, 1, 2) and (2, 3, 4) end as one part: the first puts 1 and 2 under 0,
            // the second finds 0 as the root of 2 and adds 3 and 4.
            if (a != b) parent[b] = a;
        }
    }
    std::map<int, std::vector<Vector3>> parts;
    for (size_t i = 0; i < points.size(); ++i) parts[FindRoot(parent, int(i))].push_back(points[i]);
    if (parts.size() == 1) return Hull(owned, points, scale);
    auto* compound = owned.Make<btCompoundShape>(true, int(parts.size()));
    btTransform identity;
    identity.setIdentity();
    // The compound does not own its children; the hulls belong to the same ShapeSet. Their order
    // has no meaning, as a trigger's tag names the collider directly.
    for (auto& [root, pts] : parts) compound->addChildShape(identity, Hull(owned, pts, scale));
    return compound;
}

void MeshCollider::Read(const json::Value& value, LoadContext& ctx) {
    Collider::Read(value, ctx);
    convex_ = json::GetBool(value, "convex", convex_);
    // A mesh written out by a content tool: flat "vertices" [x, y, z, ...] and "triangles" [a, b, c, ...].
    if (json::Member(value, "vertices")) {
        // Inline data wins over "mesh", even when it is rejected: the mesh is then null and
        // SharedMesh turns to the MeshFilter.
        mesh_ = ReadInlineMesh(value, ctx.SourceName());
        return;
    }
    std::string name = json::GetString(value, "mesh");
    if (name.empty()) return;
    if (!Mesh::IsPrimitiveName(name)) {
        Log::Error(ctx.SourceName() + ": MeshCollider field \"mesh\" names unknown primitive \"" + name +
                   "\" (expected HexPrism, HexPrismFlat, Box, Sphere, Cylinder, Cone, Capsule or Plane)");
        return;
    }
    mesh_ = Mesh::Primitive(name);
}

}  // namespace engine
