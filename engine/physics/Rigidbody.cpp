/*
 * Keeps a body's settings and requested velocities on the component and tells the physics world
 * when the body or only its settings change. Queries and forces go through Live, which lets the
 * world sync first; where it yields null, getters fall back to the stored velocities or the
 * transform. The class never sets world_ itself, as PhysicsWorld is a friend.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

// Defined here because the header only forward-declares RigidbodyBody, which unique_ptr must see
// whole to delete.
Rigidbody::Rigidbody() : body_(std::make_unique<RigidbodyBody>()) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->BodyDisabled(this);
}

RigidbodyBody* Rigidbody::Live() const {
    if (!world_) return nullptr;
    // Pending changes are applied before the body is read. The state is tested again below because
    // a sync may still leave no body in the world.
    if (body_->dirty || !body_->inWorld) world_->Sync();
    return body_->body && body_->inWorld ? body_.get() : nullptr;
}

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetMass(float m) {
    // AddForce divides by the mass, so it must stay above zero: SetMass(0) stores 0.0001.
    m = std::max(m, 1e-4f);
    if (m == mass_) return;
    mass_ = m;
    Changed();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(0.0f, d);
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetConstraints(int flags) {
    if (flags == constraints_) return;
    constraints_ = flags;
    if (world_) world_->BodySettingsChanged(this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    // Position locks survive both ways: 2 becomes 2 | 112 = 114 when on, and 114 & ~112 = 2 when
    // off.
    SetConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::Velocity() const {
    auto* b = Live();
    return b ? FromBt(b->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (auto* b = Live()) {
        b->body->setLinearVelocity(ToBt(v));
        // Bullet does not wake a sleeping body when its velocity is set. Zero is left out so that
        // a resting body stays asleep.
        if (v != Vector3(0)) b->body->activate();
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    auto* b = Live();
    return b ? FromBt(b->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (auto* b = Live()) {
        b->body->setAngularVelocity(ToBt(w));
        if (w != Vector3(0)) b->body->activate();
    }
}

Vector3 Rigidbody::Position() const {
    auto* b = Live();
    return b ? FromBt(b->body->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    auto* b = Live();
    return b ? FromBt(b->body->getWorldTransform().getRotation()) : GetTransform()->Rotation();
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic_) return;
    auto* b = Live();
    if (!b) {
        // With no body, only instant changes can be stored: an impulse of 10 on mass 2 adds 5.
        // Force and Acceleration need a step to act over and are dropped.
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        return;
    }
    btRigidBody& body = *b->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so this cancels it: acceleration 3 on mass 2 is
            // applied as force 6.
            body.applyCentralForce(ToBt(f * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses Bullet's linear factor, so it is applied by hand; an
            // axis with factor 0 gains no speed.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(f) * body.getLinearFactor());
            break;
    }
    if (f != Vector3(0)) body.activate();
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (isKinematic_) return;
    auto* b = Live();
    if (!b) {
        if (mode == ForceMode::VelocityChange) angularVelocity_ += t;
        return;
    }
    btRigidBody& body = *b->body;
    // This is the inverse tensor despite the name, so inverting it gives the inertia that
    // Acceleration scales by: an inverse of 0.5 on an axis yields torque 2t. Near a zero
    // determinant Acceleration adds no torque.
    btMatrix3x3 inertia = body.getInvInertiaTensorWorld();
    bool invertible = std::fabs(inertia.determinant()) > 1e-12f;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(ToBt(t));
            break;
        case ForceMode::Acceleration:
            if (invertible) body.applyTorque(inertia.inverse() * ToBt(t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(t) * body.getAngularFactor());
            break;
    }
    if (t != Vector3(0)) body.activate();
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!world_) {
        GetTransform()->SetPosition(p);
        return;
    }
    // Only the request is recorded, so a later call replaces one still pending and the body's own
    // transform is untouched here.
    body_->hasMove = true;
    body_->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!world_) {
        GetTransform()->SetRotation(q);
        return;
    }
    body_->hasTurn = true;
    body_->moveRotation = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const {
    auto* b = Live();
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Forced, because a plain activate ignores static and kinematic bodies.
    if (auto* b = Live()) b->body->activate(true);
}

void Rigidbody::Sleep() {
    auto* b = Live();
    if (!b || isKinematic_) return;
    // Velocities are cleared first so that waking the body does not resume its old motion.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
    if (auto* w = GetGameObject()->GetWorld(); w)
        if (auto* pw = w->GetSystem<PhysicsWorld>()) pw->BodyEnabled(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->BodyDisabled(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->BodyDisabled(this);
}

void Rigidbody::OnTransformParentChanged() {
    Changed();
}

void Rigidbody::Read(const json::Value& value, LoadContext&) {
    mass_ = std::max(1e-4f, json::GetFloat(value, "mass", mass_));
    drag_ = std::max(0.0f, json::GetFloat(value, "drag", drag_));
    angularDrag_ = std::max(0.0f, json::GetFloat(value, "angularDrag", angularDrag_));
    isKinematic_ = json::GetBool(value, "isKinematic", isKinematic_);
    useGravity_ = json::GetBool(value, "useGravity", useGravity_);
    constraints_ = json::GetInt(value, "constraints", constraints_);
    // This only adds bits: false leaves any rotation locks given in constraints as they are.
    if (json::GetBool(value, "freezeRotation", false)) constraints_ |= RigidbodyConstraints::FreezeRotation;
}

}  // namespace engine
