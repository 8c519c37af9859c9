#pragma once
// Scene queries and settings of the current world's physics (the world's PhysicsWorld system).
// Without one installed every query misses.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class World;
class ComponentRegistry;

struct Physics {
    static constexpr float kInfinity = 1e30f;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, bool queryTriggers = true);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, bool queryTriggers = true);
    // Every hit along the ray, nearest first; returns the count (out is cleared first).
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out,
                          float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                          bool queryTriggers = true);
    // Colliders touching the sphere; returns the count (out is cleared first).
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                             std::uint32_t layerMask = kAllLayers, bool queryTriggers = true);

    static Vector3 Gravity();
    static void SetGravity(Vector3 g);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Pushes transform and flag changes made since the last step to the physics world now.
    static void SyncTransforms();
};

// Collider, rigid body, mesh filter and mesh renderer types for templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Adds the PhysicsWorld system to the world (once).
void InstallPhysics(World& world);

}  // namespace engine
