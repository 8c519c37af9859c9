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

struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};  // half the size
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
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
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

}  // namespace engine
