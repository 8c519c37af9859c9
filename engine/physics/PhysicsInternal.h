#pragma once
// Bullet-side records of colliders and bodies; only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Collider;
class Rigidbody;
class PhysicsWorld;
class Mesh;
}  // namespace engine

namespace engine::physics_detail {

// What a Bullet object stands for; its user pointer points here.
struct ObjectTag {
    Collider* collider = nullptr;  // standalone collider (null for a body's compound)
    Rigidbody* rb = nullptr;       // attached body, or the body itself
    int layer = 0;
    bool trigger = false;
};

// Shapes a collider built, and whatever they point into (shared triangle data).
struct ShapeSet {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::shared_ptr<void> keepAlive;
    template <class T, class... A>
    T* Make(A&&... a) {
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        T* raw = p.get();
        shapes.push_back(std::move(p));
        return raw;
    }
    void Clear() {
        shapes.clear();
        keepAlive.reset();
    }
};

enum class ColliderMode { None, Static, Follower, Compound };

struct ColliderBody {
    ShapeSet shapes;
    btCollisionShape* root = nullptr;
    std::unique_ptr<btCollisionObject> object;  // Static and Follower
    ObjectTag tag;
    ColliderMode mode = ColliderMode::None;
    Rigidbody* rb = nullptr;
    std::uint64_t version = ~0ull;
    Vector3 scale{1};
    int index = -1;  // in PhysicsWorld::colliders_
    bool dirty = false;
    bool inWorld = false;
};

struct RigidbodyBody {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // compound children, in order
    ObjectTag tag;
    std::uint64_t version = ~0ull;
    int index = -1;  // in PhysicsWorld::bodies_
    bool dirty = false;
    bool inWorld = false;
    bool hasMove = false, hasTurn = false;
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
};

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physics_detail
