/*
 * Holds the mesh an object shows and hands it out as world-space triangles. Scene loading checks
 * the name, then goes through SetPrimitive to SetMesh, which swaps the mesh and raises the
 * version.
 */
#include "engine/mesh/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    ++meshVersion_;
}

bool MeshFilter::SetPrimitive(const std::string& name) {
    auto m = Mesh::Primitive(name);
    if (!m) return false;
    SetMesh(std::move(m));
    return true;
}

bool MeshFilter::AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const {
    // Returning false leaves both output lists untouched.
    if (!mesh_ || mesh_->indices.empty() || !GetGameObject()) return false;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    // Lets several filters append to the same lists: with 10 vertices already there, index 0
    // becomes 10.
    int base = static_cast<int>(verts.size());
    for (auto& v : mesh_->vertices) verts.push_back(Vector3(m * Vector4(v, 1)));
    // A scale of (-1, 1, 1) has determinant -1 and would turn triangles inside out, so two corners
    // are swapped.
    bool flip = glm::determinant(glm::mat3(m)) < 0;
    const auto& ix = mesh_->indices;
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        indices.push_back(base + ix[i]);
        indices.push_back(base + ix[i + (flip ? 2 : 1)]);
        indices.push_back(base + ix[i + (flip ? 1 : 2)]);
    }
    return true;
}

void MeshFilter::Read(const json::Value& value, LoadContext& ctx) {
    std::string name = json::GetString(value, "mesh");
    if (name.empty()) return;
    // Checked before the lookup so the error can name the scene source; the current mesh stays.
    if (!Mesh::IsPrimitiveName(name)) {
        Log::Error(ctx.SourceName() + ": MeshFilter field \"mesh\" names unknown primitive \"" + name +
                   "\" (expected HexPrism, HexPrismFlat, Box, Sphere, Cylinder, Cone, Capsule or Plane)");
        return;
    }
    SetPrimitive(name);
}

}  // namespace engine
