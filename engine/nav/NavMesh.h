#pragma once
// Queries on the baked surfaces of the current world, in world space.
#include <limits>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class NavMeshSurface;

struct NavMeshHit {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
    NavMeshSurface* surface = nullptr;
};

class NavMesh {
public:
    // Nearest point of any surface within maxDistance of point.
    static bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& outHit);
    // Corners of the path from the surface point nearest to `from` to the one nearest to `to`, on one
    // surface. True only for a complete path; a partial one still fills the corners up to where it ends.
    static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& outCorners);
    static float PathLength(const std::vector<Vector3>& corners);
};

}  // namespace engine
