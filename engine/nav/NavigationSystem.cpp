/*
 * Holds the surfaces and agents registered with a world, steps the agents on each update and
 * answers point and path queries. Queries go through Locate, which picks the closest polygon among
 * the surfaces; the work then happens in that surface's Detour frame and the results return in
 * world space. A path stays on one surface. The NavMesh functions forward to the system of the
 * current world. Both lists hold plain pointers, so entries must be removed before their objects
 * die.
 */
#include "engine/nav/NavigationSystem.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/World.h"

namespace engine {

NavigationSystem::NavigationSystem() : filter_(std::make_unique<dtQueryFilter>()) {}
NavigationSystem::~NavigationSystem() = default;

// Null when there is no world or navigation was not installed in it, so callers have to check.
NavigationSystem* NavigationSystem::Of(World* world) { return world ? world->GetSystem<NavigationSystem>() : nullptr; }

// On a sphere, up points away from its centre: with the centre at the origin, (0, 0, 50) gives (0,
// 0, 1). At the centre itself there is no direction, so the surface's up is used.
Vector3 NavigationSystem::UpAt(Vector3 worldPoint, Vector3 surfaceUp) const {
    if (!sphericalWorld) return surfaceUp;
    Vector3 d = worldPoint - worldCenter;
    float len = glm::length(d);
    return len > 1e-6f ? d / len : surfaceUp;
}

void NavigationSystem::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}
void NavigationSystem::RemoveSurface(NavMeshSurface* s) { surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end()); }
// Adding twice has no effect; a duplicate entry would be stepped twice per update.
void NavigationSystem::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}
void NavigationSystem::RemoveAgent(NavMeshAgent* a) { agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end()); }

void NavigationSystem::OnUpdate() {
    const float dt = world_ ? world_->GetTime().deltaTime : 0.f;
    // Indexed, with the size read again on each pass, so an agent added during a Step cannot
    // invalidate the loop.
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(dt);
}

bool NavigationSystem::Locate(Vector3 world, Vector3 halfExtents, NavLocation& out, NavMeshSurface* only) const {
    bool found = false;
    for (NavMeshSurface* s : surfaces_) {
        if (only && s != only) continue;
        const NavMeshData* data = s->Data();
        // The half diagonal is the farthest reach of the search box, so this cheap test never
        // drops a surface the box could touch. Extents of (3, 3, 3) reach about 5.2.
        if (!data || s->DistanceToBounds(world) > glm::length(halfExtents)) continue;
        Vector3 p = data->Frame().WorldToDetour(world);
        dtPolyRef ref = 0;
        Vector3 nearest(0);
        // Detour reports success with a reference of 0 when the box holds no polygon, so both are
        // tested.
        if (dtStatusFailed(data->Query()->findNearestPoly(&p.x, &halfExtents.x, filter_.get(), &ref, &nearest.x)) || !ref)
            continue;
        // The frames carry no scale, so distances from different surfaces compare directly. On a
        // tie the surface registered first wins.
        float d = glm::distance(p, nearest);
        if (!found || d < out.distance) {
            out = {s, ref, nearest, d};
            found = true;
        }
    }
    return found;
}

bool NavigationSystem::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!(maxDistance > 0)) return false;
    NavLocation loc;
    // The search is a box, whose corners lie about 1.73 times maxDistance away, so the true
    // distance is checked again. With a limit of 2, a point off by 1.5 on each axis is 2.6 away
    // and is refused.
    if (!Locate(point, Vector3(maxDistance), loc) || loc.distance > maxDistance) return false;
    const NavFrame& frame = loc.surface->Data()->Frame();
    hit.position = frame.DetourToWorld(loc.point);
    // This is the up axis of the whole surface, not the slope of the polygon that was hit.
    hit.normal = frame.Up();
    hit.distance = loc.distance;
    hit.hit = true;
    hit.surface = loc.surface;
    return true;
}

// False with corners filled in means a partial path, which leads to the reachable point closest to
// the goal; false with none means no path.
bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& outCorners) {
    outCorners.clear();
    NavLocation start, end;
    if (!Locate(from, sampleExtents, start)) return false;
    // Polygon references are valid only in their own mesh, so the goal is looked up on the start's
    // surface.
    if (!Locate(to, sampleExtents, end, start.surface)) return false;
    const NavMeshData* data = start.surface->Data();
    dtNavMeshQuery* q = data->Query();
    int npath = 0;
    dtStatus st = q->findPath(start.ref, end.ref, &start.point.x, &end.point.x, filter_.get(), pathScratch_.data(), &npath,
                              kMaxPathPolys);
    if (dtStatusFailed(st) || npath == 0) return false;
    // The last polygon differs from the goal's when the goal cannot be reached or the path did not
    // fit the buffer.
    const bool complete = pathScratch_[static_cast<size_t>(npath - 1)] == end.ref && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    Vector3 goal = end.point;
    // Moves the goal onto the last polygon reached, so the straight path does not aim at a point
    // outside its corridor.
    if (!complete) q->closestPointOnPoly(pathScratch_[static_cast<size_t>(npath - 1)], &end.point.x, &goal.x, nullptr);
    int ncorners = 0;
    if (dtStatusFailed(q->findStraightPath(&start.point.x, &goal.x, pathScratch_.data(), npath, cornerScratch_.data(),
                                           nullptr, nullptr, &ncorners, kMaxCorners)))
        return false;
    for (int i = 0; i < ncorners; ++i) {
        const float* c = &cornerScratch_[static_cast<size_t>(i) * 3];
        outCorners.push_back(data->Frame().DetourToWorld(Vector3(c[0], c[1], c[2])));
    }
    return complete;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& outHit) {
    NavigationSystem* sys = NavigationSystem::Of(World::Current());
    if (!sys) {
        outHit = NavMeshHit{};
        return false;
    }
    return sys->SamplePosition(point, maxDistance, outHit);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& outCorners) {
    NavigationSystem* sys = NavigationSystem::Of(World::Current());
    if (!sys) {
        outCorners.clear();
        return false;
    }
    return sys->CalculatePath(from, to, outCorners);
}

// Sums the straight pieces: (0, 0, 0), (3, 0, 4), (3, 0, 10) give 5 + 6 = 11. No corners or a
// single one give 0.
float NavMesh::PathLength(const std::vector<Vector3>& corners) {
    float len = 0;
    for (size_t i = 1; i < corners.size(); ++i) len += glm::distance(corners[i - 1], corners[i]);
    return len;
}

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshAgent>();
}

// A second call keeps the existing system, along with the surfaces and agents registered in it.
void InstallNavigation(World& world) {
    if (!world.GetSystem<NavigationSystem>()) world.AddSystem(std::make_unique<NavigationSystem>());
}

}  // namespace engine
