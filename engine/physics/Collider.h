#pragma once
// Colliders: the shapes physics sees. A collider without a rigid body is static (left asleep in the
// physics world and only re-synced when its transform, flags or shape change); on a rigid body's
// object it is part of that body; under a rigid body's object (or a trigger on it) it follows the
// body and reports as attached to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderBody;
struct ShapeSet;
}  // namespace physics_detail

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 c);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // The rigid body this collider moves with (on its object or an ancestor), or null when static.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    // Physics world bounds of the collider as last synced (zero box when not in the world).
    void GetWorldBounds(Vector3& min, Vector3& max) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

    // Builds this collider's shape for the given world scale; every shape made goes into owned,
    // the returned one is the root. Null when there is nothing to collide with.
    virtual btCollisionShape* BuildShape(Vector3 scale, physics_detail::ShapeSet& owned) = 0;
    // Whether the centre offset applies (mesh colliders have none).
    virtual bool UsesCenter() const { return true; }

protected:
    Collider();
    // Tells physics to rebuild this collider at the next sync.
    void ShapeChanged();
    // While building: whether the shape becomes part of a moving (non-kinematic) body.
    bool BuildingForDynamicBody() const;

private:
    friend class PhysicsWorld;
    Vector3 center_{0};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::ColliderBody> body_;
};

class BoxCollider : public Collider {
    MAROVA_COMPONENT(BoxCollider)
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 s);
    btCollisionShape* BuildShape(Vector3 scale, physics_detail::ShapeSet& owned) override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    Vector3 size_{1};
};

class SphereCollider : public Collider {
    MAROVA_COMPONENT(SphereCollider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    btCollisionShape* BuildShape(Vector3 scale, physics_detail::ShapeSet& owned) override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    MAROVA_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    // Total height, caps included.
    float Height() const { return height_; }
    void SetHeight(float h);
    // Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int Direction() const { return direction_; }
    void SetDirection(int d);
    btCollisionShape* BuildShape(Vector3 scale, physics_detail::ShapeSet& owned) override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
