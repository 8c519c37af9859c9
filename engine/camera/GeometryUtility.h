#pragma once
// Planes, axis-aligned boxes and the frustum test that culls objects outside a camera's view.
#include <array>

#include "engine/math/Math.h"

namespace engine {

class Camera;

// Points p with Dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return glm::dot(normal, p) + distance; }
};

// An axis-aligned box by centre and half size (mesh bounds convert through Center()/Extents()).
struct Aabb {
    Vector3 center{0};
    Vector3 extents{0};  // half the size
    Aabb() = default;
    Aabb(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Aabb FromMinMax(Vector3 lo, Vector3 hi) { return Aabb((lo + hi) * 0.5f, hi - lo); }
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(Vector3 p);
};

using FrustumPlanes = std::array<Plane, 6>;  // left, right, bottom, top, near, far

class GeometryUtility {
public:
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // From a world-to-clip matrix (projection * view, clip depth -1..1).
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // False only when the box lies wholly outside one plane (so a box near a corner may pass).
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Aabb& box);
    // Any box type that answers Center() and Extents().
    template <class B>
        requires requires(const B& b) {
            b.Center();
            b.Extents();
        }
    static bool TestPlanesAABB(const FrustumPlanes& planes, const B& b) {
        Aabb box;
        box.center = b.Center();
        box.extents = b.Extents();
        return TestPlanesAABB(planes, box);
    }
};

}  // namespace engine
