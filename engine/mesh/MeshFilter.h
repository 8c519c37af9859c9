#pragma once
// MeshFilter: which mesh an object shows (and hands to colliders and builders as world triangles).
#include <memory>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class MeshFilter : public Component, public GeometrySource {
    MAROVA_COMPONENT(MeshFilter)
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    // Looks the primitive up by name; false (and an error line) when unknown.
    bool SetPrimitive(const std::string& name);
    // Changes on every SetMesh, so colliders that copied the mesh know to rebuild.
    std::uint32_t MeshVersion() const { return meshVersion_; }

    bool AppendWorldTriangles(std::vector<Vector3>& verts, std::vector<int>& indices) const override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::uint32_t meshVersion_ = 0;
};

}  // namespace engine
