/*
 * Grows boxes, turns a view-projection matrix into six planes, and tests boxes against them. The
 * normals point into the view, so a negative distance means outside.
 */
#include "engine/camera/GeometryUtility.h"

#include "engine/camera/Camera.h"

namespace engine {

// A box from -1 to 1 on x that takes in x = 3 gets center 1 and extents 2.
void Aabb::Encapsulate(Vector3 p) {
    Vector3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A clip point is inside when -w <= x <= w, and likewise for y and z. So x + w >= 0 becomes
    // row 3 plus row 0, the left plane.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes out;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        float len = glm::length(n);
        if (len < 1e-12f) len = 1;
        out[static_cast<size_t>(i)] = Plane{n / len, raw[i].w / len};
    }
    return out;
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Aabb& b) {
    for (const Plane& p : planes) {
        // The box corner farthest along the plane's normal.
        Vector3 far(p.normal.x >= 0 ? b.extents.x : -b.extents.x, p.normal.y >= 0 ? b.extents.y : -b.extents.y,
                    p.normal.z >= 0 ? b.extents.z : -b.extents.z);
        // If even this corner is outside one plane, the whole box is. The reverse does not hold: a
        // box outside near a frustum edge can still pass all six.
        if (p.GetDistanceToPoint(b.center + far) < 0) return false;
    }
    return true;
}

}  // namespace engine
