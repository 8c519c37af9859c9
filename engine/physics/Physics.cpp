/*
 * Gives game code static access to physics by passing each call to the PhysicsWorld of the current
 * world. The system is looked up anew on every call, so nothing here holds state and a change of
 * world takes effect at once. Without a world or system, queries find nothing and setters have no
 * effect.
 */
#include "engine/physics/Physics.h"

#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
PhysicsWorld* Current() {
    World* w = World::Current();
    return w ? w->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

// Asks the collider now, not at the time of the contact, so the answer follows changes made since
// the step.
Rigidbody* Collision::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}
GameObject* Collision::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}
Transform* Collision::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}
// The collider is a raw pointer and null in a fresh hit; a hit that is stored must not outlive its
// collider.
Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      bool queryTriggers) {
    auto* pw = Current();
    // On a miss hit keeps its former contents, so the return value has to be tested first.
    return pw && pw->Raycast(origin, direction, maxDistance, layerMask, queryTriggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                      bool queryTriggers) {
    auto* pw = Current();
    // The null hit asks only whether something is there.
    return pw && pw->Raycast(origin, direction, maxDistance, layerMask, queryTriggers, nullptr);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                        std::uint32_t layerMask, bool queryTriggers) {
    // Cleared here too, so that old results do not remain when there is no physics to clear them.
    out.clear();
    auto* pw = Current();
    return pw ? pw->RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers, out) : 0;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                           bool queryTriggers) {
    out.clear();
    auto* pw = Current();
    return pw ? pw->OverlapSphere(center, radius, layerMask, queryTriggers, out) : 0;
}

Vector3 Physics::Gravity() {
    auto* pw = Current();
    // This fallback is only reported, not stored. A SetGravity made before the system exists is
    // lost.
    return pw ? pw->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 g) {
    if (auto* pw = Current()) pw->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* pw = Current()) pw->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* pw = Current();
    // LayersCollide is the opposite question, hence the negation; without physics no pair counts
    // as ignored.
    return pw && !pw->LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (auto* pw = Current()) pw->Sync();
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // MeshCollider can take its mesh from a MeshFilter, so templates need those types as well.
    RegisterMeshComponents(registry);
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
}

void InstallPhysics(World& world) {
    // Calling this again for the same world adds nothing, so its settings and bodies stay as they
    // are.
    if (!world.GetSystem<PhysicsWorld>()) world.AddSystem(std::make_unique<PhysicsWorld>());
}

}  // namespace engine
