/*
 * Holds the settings of the box, sphere and capsule components and turns them into Bullet shapes.
 * Setters and Read only store values; a setter that really changes one calls ShapeChanged, which
 * queues the collider, and PhysicsWorld later calls BuildShape with the world scale. The link to
 * physics is world_: PhysicsWorld sets it when the collider is enabled and clears it when it is
 * disabled, so it is tested before each call. Readers such as AttachedRigidbody sync first,
 * because body and pose are known only after the queue has run.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

namespace {
// Ignores signs, so a mirrored (negative) scale counts by its size.
float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
// Bullet's default margin is too thick for thin shapes: keep it under a fifth of the smallest size.
void FitMargin(btConvexInternalShape* s, float smallest) {
    // A smallest size of 1 gives 0.2 and is capped at 0.04; a plate 0.1 thick gets 0.02; the floor
    // of 1e-4 keeps the margin above zero.
    s->setMargin(std::min(0.04f, std::max(1e-4f, 0.2f * smallest)));
}
}  // namespace

Collider::Collider() : body_(std::make_unique<ColliderBody>()) {}

Collider::~Collider() {
    // PhysicsWorld keeps raw pointers to its colliders, so none may die while listed. After
    // OnDisable or OnDestroy world_ is already null and this does nothing.
    if (world_) world_->ColliderDisabled(this);
}

void Collider::SetCenter(Vector3 c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (world_) {
        // The body is chosen in RebuildCollider; without the sync a collider just enabled or moved
        // to another parent would give a stale answer.
        world_->Sync();
        return body_->rb;
    }
    return GetGameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

int Collider::Layer() const {
    return GetGameObject() ? GetGameObject()->Layer() : 0;
}

void Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
    min = max = Vector3(0);
    if (world_) world_->Sync();
    // No root means no shape was built, so the zero box stands.
    if (!body_->root) return;
    btTransform pose;
    if (body_->object && body_->inWorld) {
        pose = body_->object->getWorldTransform();
    } else if (body_->mode == ColliderMode::Compound) {
        // Part of a body on this object: its place in the body.
        Transform* t = GetTransform();
        // A compound part has no Bullet object to ask. The centre is scaled, then rotated: centre
        // (1, 0, 0) at scale 2 lies 2 units along the object's own x axis.
        Vector3 offset = UsesCenter() ? t->Rotation() * (center_ * body_->scale) : Vector3(0);
        pose = btTransform(ToBt(t->Rotation()), ToBt(t->Position() + offset));
    } else {
        return;
    }
    btVector3 mn, mx;
    body_->root->getAabb(pose, mn, mx);
    min = FromBt(mn);
    max = FromBt(mx);
}

// Works only inside BuildShape because RebuildCollider stores mode and body before calling it.
// Followers (child colliders and triggers) answer false.
bool Collider::BuildingForDynamicBody() const {
    return body_->mode == ColliderMode::Compound && body_->rb && !body_->rb->IsKinematic();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(this);
}

void Collider::OnEnable() {
    if (auto* w = GetGameObject()->GetWorld(); w)
        if (auto* pw = w->GetSystem<PhysicsWorld>()) pw->ColliderEnabled(this);
}

void Collider::OnDisable() {
    if (world_) world_->ColliderDisabled(this);
}

void Collider::OnDestroy() {
    if (world_) world_->ColliderDisabled(this);
}

void Collider::OnTransformParentChanged() {
    // The shape is the same, but the nearest body above may be another one, and only a rebuild
    // looks for it again.
    ShapeChanged();
}

void Collider::Read(const json::Value& value, LoadContext&) {
    // A missing key keeps the current value, here and in the derived Read methods.
    center_ = json::GetVec3(value, "center", center_);
    isTrigger_ = json::GetBool(value, "isTrigger", isTrigger_);
}

// --- Box ---

void BoxCollider::SetSize(Vector3 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

btCollisionShape* BoxCollider::BuildShape(Vector3 scale, ShapeSet& owned) {
    // Size (2, 1, 0) at scale (-1, 1, 1) gives half sizes (1, 0.5, 0.0001): the sign is dropped
    // and a flat side keeps some thickness.
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f));
    auto* box = owned.Make<btBoxShape>(ToBt(half));
    FitMargin(box, std::min({half.x, half.y, half.z}) * 2);
    return box;
}

void BoxCollider::Read(const json::Value& value, LoadContext& ctx) {
    Collider::Read(value, ctx);
    size_ = json::GetVec3(value, "size", size_);
}

// --- Sphere ---

void SphereCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

btCollisionShape* SphereCollider::BuildShape(Vector3 scale, ShapeSet& owned) {
    // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    float s = std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    return owned.Make<btSphereShape>(std::max(1e-4f, std::fabs(radius_) * s));
}

void SphereCollider::Read(const json::Value& value, LoadContext& ctx) {
    Collider::Read(value, ctx);
    radius_ = json::GetFloat(value, "radius", radius_);
}

// --- Capsule ---

void CapsuleCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int d) {
    // Clamped before the comparison, so 5 counts as 2 and causes no rebuild when the axis is
    // already z. BuildShape indexes the scale with this value.
    d = std::clamp(d, 0, 2);
    if (d == direction_) return;
    direction_ = d;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::BuildShape(Vector3 scale, ShapeSet& owned) {
    float along = std::fabs(scale[direction_]);
    // The modulo picks the other two axes: for y (1) these are z (2) and x (0).
    float across = MaxAbs(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    float r = std::max(1e-4f, std::fabs(radius_) * across);
    // Bullet wants the distance between the cap centres, not the total height: height 2 and radius
    // 0.5 give 1. A height below the diameter gives 0, which is a sphere.
    float h = std::max(0.0f, std::fabs(height_) * along - 2 * r);
    switch (direction_) {
        case 0:
            return owned.Make<btCapsuleShapeX>(r, h);
        case 2:
            return owned.Make<btCapsuleShapeZ>(r, h);
        default:
            return owned.Make<btCapsuleShape>(r, h);
    }
}

void CapsuleCollider::Read(const json::Value& value, LoadContext& ctx) {
    Collider::Read(value, ctx);
    radius_ = json::GetFloat(value, "radius", radius_);
    height_ = json::GetFloat(value, "height", height_);
    direction_ = std::clamp(json::GetInt(value, "direction", direction_), 0, 2);
}

}  // namespace engine
