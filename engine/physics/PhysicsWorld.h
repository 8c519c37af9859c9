#pragma once
// The physics system: one Bullet dynamics world stepped once per fixed step, then trigger
// enter/exit and collision-stay reports to both objects of each pair.
//
// Static colliders are left asleep and their bounds are not refreshed every step, which keeps a
// step over hundreds of tiles and triggers cheap. In exchange every change to a collider (its
// transform version, enabled or active state, trigger flag, layer or shape) is pushed to Bullet
// at the start of the next step or query, in the same frame.
//
// Reports: a trigger pair is inside while the narrow phase finds the shapes overlapping (distance
// <= 0). Enter/exit go to every awake component of both objects, and of each side's rigid-body object
// when the collider sits below it; collision stays likewise, with normals pointing towards the
// receiver. Pairs only form where one side moves with a rigid body. A collider that is disabled,
// deactivated or destroyed leaves silently (no exit); re-enabled, it reports enters again.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
namespace physics_detail {
struct BulletState;
}

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void OnAttach(World& world) override;
    void OnFixedStep(float fixedDt) override;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    // 32x32 layer matrix; ignored pairs never touch (no contacts, no trigger reports).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, bool queryTriggers,
                 RaycastHit* hit);
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, bool queryTriggers,
                   std::vector<RaycastHit>& out);
    int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, bool queryTriggers,
                      std::vector<Collider*>& out);

    // Pushes pending scene changes to Bullet; every step and query starts with it.
    void Sync();

    btDiscreteDynamicsWorld* Bullet() const;
    // The collider a Bullet object (and compound child) stands for.
    Collider* Resolve(const btCollisionObject* obj, int childIndex) const;
    int ObjectCount() const;

    // Component side (colliders and bodies call these from their hooks).
    void ColliderEnabled(Collider* c);
    void ColliderDisabled(Collider* c);
    void ColliderChanged(Collider* c);
    void BodyEnabled(Rigidbody* rb);
    void BodyDisabled(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);
    void BodySettingsChanged(Rigidbody* rb);
    bool IsSyncing() const { return syncing_; }

private:
    struct PairKey {
        Collider* a;
        Collider* b;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    enum class EventKind { Enter, Exit, Stay };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        std::uint32_t first = 0, count = 0;  // contacts (Stay), normals as seen by a
        Vector3 relativeVelocity{0};         // b's body velocity minus a's
    };

    void RebuildBody(Rigidbody* rb);
    void ApplySettings(Rigidbody* rb);
    void MarkDirty(Collider* c);
    void AddBodyToWorld(Rigidbody* rb);
    void ApplyMoves();
    void WriteBack();
    void RebuildCollider(Collider* c);
    void RemoveCollider(Collider* c, bool wake);
    void FinishBody(Rigidbody* rb);
    void SyncMoves();
    void WakeAround(btCollisionObject* obj);
    void CollectContacts();
    void Deliver();
    void DeliverTo(GameObject* go, EventKind kind, Collider* other, const Collision* collision);
    void ForgetPairs(Collider* c);
    void RefilterAll();

    std::unique_ptr<physics_detail::BulletState> bt_;
    World* world_ = nullptr;
    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerMatrix_;

    std::vector<Collider*> colliders_;  // enabled, with a live body record
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Rigidbody*> finishBodies_;
    std::vector<Collider*> scratchColliders_;
    bool syncing_ = false;

    std::vector<PairKey> touching_, touchingPrev_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contacts_;
    Collision collision_;
    friend struct physics_detail::BulletState;
};

}  // namespace engine
