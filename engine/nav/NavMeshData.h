#pragma once
// One baked navigation mesh with its query object and the frame it was baked in.
// Detour works in a right-handed y-up frame; our local frames are left-handed, so the local z axis is
// mirrored on the way in and out (local (x, y, z) is Detour (x, y, -z)).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// Position and rotation of a surface when it was baked (scale is left out so that the agent sizes stay
// in world units).
struct NavFrame {
    Vector3 origin{0};
    Quaternion rotation{1, 0, 0, 0};

    Vector3 WorldToDetour(Vector3 world) const;
    Vector3 DetourToWorld(Vector3 dt) const;
    Vector3 DetourDirectionToWorld(Vector3 dir) const;
    Vector3 Up() const;
};

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxSlope = 45.0f;  // degrees
    float agentClimb = 0.4f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // in square world units; smaller islands are dropped
};

class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Bakes Detour-frame triangles (three floats per vertex, three indices per triangle) inside the
    // box [bmin, bmax]. Returns null and fills error when Recast or Detour refuse.
    static std::unique_ptr<NavMeshData> Build(const NavBuildSettings& settings, const NavFrame& frame,
                                              const std::vector<float>& verts, const std::vector<int>& tris,
                                              const Vector3& bmin, const Vector3& bmax, std::string* error);

    dtNavMesh* Mesh() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const NavFrame& Frame() const { return frame_; }
    // Bounds of the baked area in the Detour frame.
    Vector3 BoundsMin() const { return bmin_; }
    Vector3 BoundsMax() const { return bmax_; }
    int PolygonCount() const { return polyCount_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    NavFrame frame_;
    Vector3 bmin_{0}, bmax_{0};
    int polyCount_ = 0;
};

}  // namespace engine
