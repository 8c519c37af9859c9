/*
 * Moves an agent over baked navigation surfaces with a Detour path corridor. SetDestination makes
 * sure the agent is placed, then plans a polygon path into the corridor; Step measures what is
 * left, moves the corridor along the next corners and writes the result to the transform. The
 * corridor works in the surface's own space, while nextPosition_, destination_ and velocity_ are
 * in world space. The surface, its data version and the corridor must change together, because
 * polygon references mean something only in the data they came from.
 */
#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

template <size_t N> Vector3 Corner(const std::array<float, N>& verts, int i) {
    // Corners are packed as x, y, z triples, so corner 2 starts at element 6.
    const float* c = &verts[static_cast<size_t>(i) * 3];
    return {c[0], c[1], c[2]};
}

}  // namespace

// The corridor needs init before its first reset; its capacity equals the limit given to findPath,
// so a full-length path still fits.
NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxPathPolys); }
NavMeshAgent::~NavMeshAgent() = default;

NavigationSystem* NavMeshAgent::System() const { return NavigationSystem::Of(GetGameObject()->GetWorld()); }

void NavMeshAgent::Read(const json::Value& v, LoadContext&) {
    speed = std::max(0.f, json::GetFloat(v, "speed", speed));
    angularSpeed = std::max(0.f, json::GetFloat(v, "angularSpeed", angularSpeed));
    acceleration = std::max(0.f, json::GetFloat(v, "acceleration", acceleration));
    stoppingDistance = std::max(0.f, json::GetFloat(v, "stoppingDistance", stoppingDistance));
    radius = std::max(0.f, json::GetFloat(v, "radius", radius));
    height = std::max(0.f, json::GetFloat(v, "height", height));
    autoBraking = json::GetBool(v, "autoBraking", autoBraking);
    updatePosition = json::GetBool(v, "updatePosition", updatePosition);
    updateRotation = json::GetBool(v, "updateRotation", updateRotation);
    isStopped = json::GetBool(v, "isStopped", isStopped);
}

void NavMeshAgent::OnEnable() {
    // Placing waits for the next EnsurePlaced, from Step or SetDestination; here the agent just
    // takes the object's position.
    placed_ = false;
    nextPosition_ = GetTransform()->Position();
    if (NavigationSystem* sys = System())
        sys->AddAgent(this);
    else
        Log::Error("NavMeshAgent on '" + Name() + "': navigation is not installed in this world");
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* sys = System()) sys->RemoveAgent(this);
    // The path flag and destination are kept, so after enabling again EnsurePlaced plans to the
    // same destination.
    velocity_ = Vector3(0);
    currentSpeed_ = 0;
    placed_ = false;
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavMeshSurface* s = surface_.Get();
    // A rebuilt surface has a new data version, which makes the polygon references held in the
    // corridor stale.
    return placed_ && s && s->HasData() && s->DataVersion() == surfaceVersion_;
}

bool NavMeshAgent::PlaceAt(Vector3 world) {
    // Cleared first, so a failed search leaves the agent unplaced and the next EnsurePlaced tries
    // again.
    placed_ = false;
    NavigationSystem* sys = System();
    NavLocation loc;
    if (!sys || !sys->Locate(world, sys->sampleExtents, loc)) {
        surface_ = nullptr;
        return false;
    }
    corridor_->reset(loc.ref, &loc.point.x);
    surface_ = loc.surface;
    surfaceVersion_ = loc.surface->DataVersion();
    nextPosition_ = loc.surface->Data()->Frame().DetourToWorld(loc.point);
    placed_ = true;
    return true;
}

// Places the agent again when it is not on a live surface yet, the surface was rebuilt, or someone
// moved the object; a path in progress is planned again from there.
bool NavMeshAgent::EnsurePlaced() {
    // writtenVersion_ is the transform's version after the agent last wrote or accepted it, so a
    // difference means other code moved the object. With updatePosition off the transform may go
    // its own way.
    const bool movedByOthers = updatePosition && placed_ && GetTransform()->Version() != writtenVersion_;
    if (IsOnNavMesh() && !movedByOthers) return true;
    // With updatePosition off, an agent already placed continues from its simulated position, not
    // from the transform.
    Vector3 from = updatePosition || !placed_ ? GetTransform()->Position() : nextPosition_;
    if (!PlaceAt(from)) return false;
    // Recorded even though nothing was written, so the same outside move is not noticed again on
    // the next call.
    writtenVersion_ = GetTransform()->Version();
    if (hasPath_ && !PlanTo(destination_)) ResetPath();
    return true;
}

// Plans on the agent's surface, or on another one under the agent that holds the target: surfaces
// may overlap, and the one the agent was placed on (the nearest) need not reach that far.
bool NavMeshAgent::PlanTo(Vector3 target) {
    if (Plan(surface_->Data()->Frame().WorldToDetour(target), surface_.Get())) return true;
    NavigationSystem* sys = System();
    NavMeshSurface* own = surface_.Get();
    // Copies, not pointers into the corridor, because the loop below overwrites its position with
    // each surface it tries.
    const dtPolyRef ownRef = corridor_->getFirstPoly();
    const Vector3 ownPos(corridor_->getPos()[0], corridor_->getPos()[1], corridor_->getPos()[2]);
    const Vector3 ownNext = nextPosition_;
    for (NavMeshSurface* other : sys->Surfaces()) {
        NavLocation start, goal;
        // A candidate must hold both the target and the agent's position within the sample
        // extents.
        if (other == own || !other->HasData() || !sys->Locate(target, sys->sampleExtents, goal, other) ||
            !sys->Locate(ownNext, sys->sampleExtents, start, other))
            continue;
        corridor_->reset(start.ref, &start.point.x);
        surface_ = other;
        surfaceVersion_ = other->DataVersion();
        nextPosition_ = other->Data()->Frame().DetourToWorld(start.point);
        if (Plan(goal.point, other)) return true;
    }
    // Nowhere better: stay where the agent was.
    if (surface_.Get() != own) {
        // This restores position and surface but not the old path, so both callers follow a false
        // result with ResetPath.
        corridor_->reset(ownRef, &ownPos.x);
        surface_ = own;
        surfaceVersion_ = own->DataVersion();
        nextPosition_ = ownNext;
    }
    return false;
}

bool NavMeshAgent::Plan(Vector3 target, NavMeshSurface* surface) {
    const NavMeshData* data = surface->Data();
    dtNavMeshQuery* q = data->Query();
    const dtQueryFilter& filter = System()->Filter();
    dtPolyRef endRef = 0;
    Vector3 endPt(0);
    Vector3 ext = System()->sampleExtents;
    // Detour reports success with a zero reference when no polygon lies in the search box, so both
    // are tested.
    if (dtStatusFailed(q->findNearestPoly(&target.x, &ext.x, &filter, &endRef, &endPt.x)) || !endRef) return false;
    int npath = 0;
    dtStatus st = q->findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), &endPt.x, &filter, pathScratch_.data(),
                              &npath, kMaxPathPolys);
    if (dtStatusFailed(st) || npath == 0) return false;
    // Detour can return a path that stops short of the goal. It is complete only if the last
    // polygon is the goal's and no partial flag is set; a partial path still makes Plan return
    // true.
    pathComplete_ = pathScratch_[static_cast<size_t>(npath - 1)] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    // An unreachable end leads to the nearest point we can reach.
    if (!pathComplete_) q->closestPointOnPoly(pathScratch_[static_cast<size_t>(npath - 1)], &endPt.x, &endPt.x, nullptr);
    corridor_->setCorridor(&endPt.x, pathScratch_.data(), npath);
    // Keeps the end point on the surface, not the caller's raw target; in world space it stays
    // usable for replanning after a rebuild.
    destination_ = data->Frame().DetourToWorld(endPt);
    hasPath_ = true;
    MeasureRemaining();
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsActiveAndEnabled()) {
        Log::Error("NavMeshAgent on '" + GetTransform()->Path() + "': SetDestination needs an enabled agent on an active object");
        return false;
    }
    if (!EnsurePlaced()) {
        ResetPath();
        // Logged once until a placement succeeds, so a caller that retries every frame does not
        // flood the log.
        if (!reportedOffMesh_)
            Log::Error("NavMeshAgent on '" + GetTransform()->Path() + "': SetDestination needs the agent on a baked surface");
        reportedOffMesh_ = true;
        return false;
    }
    reportedOffMesh_ = false;
    if (!PlanTo(target)) {
        ResetPath();
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    pathComplete_ = false;
    remaining_ = 0;
    cornerCount_ = 0;
    // Shrinks the corridor to the polygon under the agent, keeping its position. An unplaced agent
    // has no valid polygon to keep.
    if (placed_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!PlaceAt(position)) {
        Log::Error("NavMeshAgent on '" + GetTransform()->Path() + "': Warp found no surface near the position");
        return false;
    }
    ResetPath();
    velocity_ = Vector3(0);
    currentSpeed_ = 0;
    // A zero time step gives zero velocity, and the zero move leaves the heading alone apart from
    // standing upright.
    WriteBack(Vector3(0), 0);
    return true;
}

float NavMeshAgent::MeasureRemaining() {
    dtNavMeshQuery* q = surface_->Data()->Query();
    // Fills the corner arrays that Step walks afterwards, so Step must call this before moving.
    cornerCount_ = corridor_->findCorners(cornerVerts_.data(), cornerFlags_.data(), cornerPolys_.data(), kMaxCorners, q,
                                          &System()->Filter());
    const float* p = corridor_->getPos();
    Vector3 prev(p[0], p[1], p[2]);
    float len = 0;
    for (int i = 0; i < cornerCount_; ++i) {
        Vector3 c = Corner(cornerVerts_, i);
        len += glm::distance(prev, c);
        prev = c;
    }
    // Corners beyond the few we look ahead at count in a straight line to the end.
    if (cornerCount_ > 0 && !(cornerFlags_[static_cast<size_t>(cornerCount_ - 1)] & DT_STRAIGHTPATH_END)) {
        const float* t = corridor_->getTarget();
        len += glm::distance(prev, Vector3(t[0], t[1], t[2]));
    }
    remaining_ = len;
    return len;
}

void NavMeshAgent::Step(float dt) {
    if (!EnsurePlaced()) {
        velocity_ = Vector3(0);
        currentSpeed_ = 0;
        return;
    }
    // Stopping keeps the path, so clearing isStopped resumes it, building speed up from zero.
    if (!hasPath_ || isStopped || dt <= 0) {
        velocity_ = Vector3(0);
        currentSpeed_ = 0;
        return;
    }
    dtNavMeshQuery* q = surface_->Data()->Query();
    const dtQueryFilter& filter = System()->Filter();
    const float remaining = MeasureRemaining();
    const float toGo = remaining - stoppingDistance;
    if (cornerCount_ == 0 || toGo <= 0) {
        velocity_ = Vector3(0);
        currentSpeed_ = 0;
        return;
    }

    float desired = speed;
    // sqrt(2*a*s) is the highest speed that can still brake to rest within s: acceleration 8 with
    // 0.25 to go gives 2. The floor of a tenth of the speed keeps the last stretch from taking
    // forever.
    if (autoBraking && acceleration > 0) desired = std::min(speed, std::max(std::sqrt(2 * acceleration * toGo), 0.1f * speed));
    currentSpeed_ = acceleration > 0 ? math::MoveTowards(currentSpeed_, desired, acceleration * dt) : desired;
    // Capped so that one step cannot carry the agent past its stopping distance.
    float left = std::min(currentSpeed_ * dt, toGo);

    const float* p0 = corridor_->getPos();
    const Vector3 start(p0[0], p0[1], p0[2]);
    // Corner by corner, so a long step does not cut across a bend.
    for (int i = 0; i < cornerCount_ && left > 0; ++i) {
        // Read again for each corner, because movePosition keeps the point on the mesh and may not
        // land exactly on the one requested.
        const float* p = corridor_->getPos();
        Vector3 pos(p[0], p[1], p[2]);
        Vector3 c = Corner(cornerVerts_, i);
        float d = glm::distance(pos, c);
        // With 1.5 left and corners 1 and then 2 away, the first pass reaches the corner and the
        // second goes 0.5 / 2, a quarter of the way. A corner at distance 0 takes the first
        // branch, so nothing divides by zero.
        Vector3 next = d <= left ? c : pos + (c - pos) * (left / d);
        left -= std::min(d, left);
        corridor_->movePosition(&next.x, q, &filter);
    }
    const float* p1 = corridor_->getPos();
    Vector3 moved = Vector3(p1[0], p1[1], p1[2]) - start;
    remaining_ = std::max(0.f, remaining - glm::length(moved));
    WriteBack(moved, dt);
}

void NavMeshAgent::WriteBack(Vector3 moved, float dt) {
    const NavFrame& frame = surface_->Data()->Frame();
    const float* p = corridor_->getPos();
    nextPosition_ = frame.DetourToWorld(Vector3(p[0], p[1], p[2]));
    // Converted as a direction, since a displacement must not pick up the frame's offset.
    Vector3 worldMove = frame.DetourDirectionToWorld(moved);
    velocity_ = dt > 0 ? worldMove / dt : Vector3(0);
    Transform* tr = GetTransform();
    if (updatePosition) tr->SetPosition(nextPosition_);
    if (updateRotation) {
        Vector3 up = System()->UpAt(nextPosition_, frame.Up());
        Quaternion rot = tr->Rotation();
        // Stand on the sphere first, then turn about the normal toward the motion.
        rot = math::FromToRotation(math::Rotate(rot, Vector3(0, 1, 0)), up) * rot;
        // Dropping the part along the normal makes the agent turn on its feet instead of pitching
        // on slopes.
        Vector3 fwd = math::ProjectOnPlane(worldMove, up);
        // Without sideways motion there is no heading to normalize, so the old one stays.
        if (glm::length(fwd) > 1e-6f) {
            Quaternion target = math::LookRotation(glm::normalize(fwd), up);
            // An angularSpeed of 120 with dt 0.05 turns by at most 6 in this step.
            rot = dt > 0 ? math::RotateTowards(rot, target, angularSpeed * dt) : target;
        }
        tr->SetRotation(rot);
    }
    // Read after both writes above; taken earlier, the agent's own change would look like an
    // outside move and force a new placement and plan.
    writtenVersion_ = tr->Version();
}

}  // namespace engine
