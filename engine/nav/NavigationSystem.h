#pragma once
// Keeps the live surfaces and agents of a world, moves the agents after the components' Update, and
// answers the NavMesh queries. Agents walk on a sphere: the up of a point is its direction from the
// world centre unless sphericalWorld is off (then it is the surface's own up).
#include <array>
#include <cstdint>
#include <memory>

#include <recastnavigation/DetourNavMesh.h>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;
class World;

// Where a world point lies on a surface, in that surface's Detour frame.
struct NavLocation {
    NavMeshSurface* surface = nullptr;
    dtPolyRef ref = 0;
    Vector3 point{0};       // Detour frame
    float distance = 0;     // world distance from the asked point
};

class NavigationSystem final : public System {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    int Order() const override { return 300; }
    void OnAttach(World& world) override { world_ = &world; }
    void OnUpdate() override;

    static NavigationSystem* Of(World* world);

    bool sphericalWorld = true;
    Vector3 worldCenter{0};
    // Half size of the box searched around a point when placing an agent or a destination.
    Vector3 sampleExtents{2, 4, 2};

    Vector3 UpAt(Vector3 worldPoint, Vector3 surfaceUp) const;

    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    const std::vector<NavMeshSurface*>& Surfaces() const { return surfaces_; }

    // Nearest polygon within the half extents (Detour axes, world units) of a world point, over every
    // surface (or only `only` when given). False when none is that close.
    bool Locate(Vector3 world, Vector3 halfExtents, NavLocation& out, NavMeshSurface* only = nullptr) const;
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& outHit) const;
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& outCorners);
    const dtQueryFilter& Filter() const { return *filter_; }

private:
    World* world_ = nullptr;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::unique_ptr<dtQueryFilter> filter_;
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 256;
    std::array<dtPolyRef, kMaxPathPolys> pathScratch_{};
    std::array<float, kMaxCorners * 3> cornerScratch_{};
};

}  // namespace engine
