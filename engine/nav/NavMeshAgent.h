#pragma once
// Moves its object along paths on the baked surfaces. The navigation system steps it after the
// components' Update with scaled time; positions are computed on the surface and written back in world
// space, so they stay on the sphere the surface was baked on, and the object turns to face its motion
// with its up along the sphere normal.
#include <array>
#include <cstdint>
#include <memory>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/Object.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Component.h"

class dtPathCorridor;

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
    MAROVA_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    // Holds the agent where it is; the path is kept.
    bool isStopped = false;

    // Plans a path to the surface point nearest to target. False (and no path) when the agent is not
    // on a surface or the target is not near one.
    bool SetDestination(Vector3 target);
    // The end of the current path (world space).
    Vector3 Destination() const { return destination_; }
    bool PathPending() const { return false; }  // paths are planned at once
    bool HasPath() const { return hasPath_; }
    // True when the path reaches the destination (not only the nearest reachable point).
    bool PathComplete() const { return hasPath_ && pathComplete_; }
    // Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const { return hasPath_ ? remaining_ : 0.f; }
    Vector3 Velocity() const { return velocity_; }
    bool IsOnNavMesh() const;
    // Where the simulation has the agent (world space), also when updatePosition is off.
    Vector3 NextPosition() const { return nextPosition_; }
    // Puts the agent on the surface point nearest to position and drops the path.
    bool Warp(Vector3 position);
    void ResetPath();

    void Read(const json::Value& value, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

    // One movement step; the navigation system calls it.
    void Step(float dt);

private:
    bool EnsurePlaced();
    bool PlaceAt(Vector3 world);
    bool Plan(Vector3 targetDetour, NavMeshSurface* surface);
    bool PlanTo(Vector3 targetWorld);
    float MeasureRemaining();
    void WriteBack(Vector3 moveDetour, float dt);
    NavigationSystem* System() const;

    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxCorners = 8;

    std::unique_ptr<dtPathCorridor> corridor_;
    Ref<NavMeshSurface> surface_;
    std::uint64_t surfaceVersion_ = 0;
    std::uint64_t writtenVersion_ = 0;
    bool placed_ = false;
    bool hasPath_ = false;
    bool pathComplete_ = false;
    bool reportedOffMesh_ = false;
    float remaining_ = 0;
    float currentSpeed_ = 0;
    Vector3 destination_{0};
    Vector3 velocity_{0};
    Vector3 nextPosition_{0};
    std::array<dtPolyRef, kMaxPathPolys> pathScratch_{};
    std::array<float, kMaxCorners * 3> cornerVerts_{};
    std::array<unsigned char, kMaxCorners> cornerFlags_{};
    std::array<dtPolyRef, kMaxCorners> cornerPolys_{};
    int cornerCount_ = 0;
};

}  // namespace engine
