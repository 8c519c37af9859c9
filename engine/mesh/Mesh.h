#pragma once
// Triangle meshes: vertices, normals, uvs, indices and local bounds. Primitives are built once and
// shared; custom meshes (merged tiles, content tools) are made at run time.
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points along the outward normal.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> indices;  // three per triangle

    const Bounds& LocalBounds() const { return bounds_; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // True for the shared primitives (always convex, so physics may use their hull).
    bool IsPrimitive() const { return primitive_; }

    void RecalculateBounds();
    // Area-weighted smooth normals over shared vertices.
    void RecalculateNormals();
    // Appends another mesh transformed by m (normals by its inverse transpose).
    void Append(const Mesh& other, const Matrix4x4& m);

    // Shared primitive by name: "HexPrism" (pointy top: a corner along +z), "HexPrismFlat" (an edge
    // along +z), "Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane". Null (and an error line) for an
    // unknown name.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    static bool IsPrimitiveName(std::string_view name);

    // Generators. Sizes: hex prism circumradius 1, height 1; box 1x1x1; sphere diameter 1; cylinder
    // diameter 1, height 2; cone base diameter 1, height 1 (apex +y); capsule diameter 1, height 2; plane
    // 10x10 in xz facing +y. All centred on the origin.
    static Mesh HexPrism(bool flatTop);
    static Mesh Box();
    static Mesh Sphere(int longitude = 24, int latitude = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Cone(int segments = 24);
    static Mesh Capsule(int longitude = 24, int capRings = 8);
    static Mesh Plane(int cells = 10);

private:
    Bounds bounds_;
    bool primitive_ = false;
};

}  // namespace engine
