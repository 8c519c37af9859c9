#pragma once
// MeshCollider: collides with a mesh (its own, a primitive by name, or the sibling MeshFilter's).
// Primitives are convex, so they always collide as their hull. A custom mesh collides as its
// triangles on a static object, as its hull when convex (or on a rigid body). A trigger is built from
// convex pieces (one hull per connected part), because a body wholly inside a bare triangle shell
// touches no triangle and would never count as inside.
// In templates: "mesh" names a primitive, or "vertices" (flat x, y, z list) and "triangles" (index
// triples) give a mesh of its own (content tools write region triggers this way).
#include <memory>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    MAROVA_COMPONENT(MeshCollider)
public:
    // The mesh in use: the one set, else the sibling MeshFilter's.
    std::shared_ptr<const Mesh> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool on);

    btCollisionShape* BuildShape(Vector3 scale, physics_detail::ShapeSet& owned) override;
    bool UsesCenter() const override { return false; }
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
