/*
 * Turns the stick's wish into the velocity of a rigid body that walks on a sphere centred on the
 * world origin. Update or OnMove stores the wished velocity, FixedUpdate blends the body's own
 * velocity towards it and adds the pull, and LateUpdate derives the rotation from the position.
 * The contact counters link one physics step to the next: OnCollisionStay adds to them, and a
 * moveable body's FixedUpdate reads them to choose the pull and then zeroes them.
 */
#include "game/avatar/MovingSphere.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/avatar/CustomGravity.h"

namespace Marova {

namespace {
// Takes away the part along normal, which must be of unit length, and rescales the rest: (1,1,0)
// on normal (0,1,0) gives (1,0,0). A direction parallel to the normal gives zero instead of a
// division by zero.
engine::Vector3 ProjectDirectionOnPlane(engine::Vector3 direction, engine::Vector3 normal) {
    engine::Vector3 v = direction - normal * glm::dot(direction, normal);
    float len = glm::length(v);
    return len > 1e-6f ? v / len : engine::Vector3(0);
}
engine::Vector3 SafeNormalize(engine::Vector3 v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : engine::Vector3(0);
}
}  // namespace

void MovingSphere::TakeBody() {
    body_ = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* b = body_.Get()) {
        b->SetAngularDrag(10);
        // FixedUpdate adds the pull by hand, so the engine's own gravity would act on top of it.
        b->SetUseGravity(false);
    }
}

void MovingSphere::Awake() {
    TakeBody();
    // A tile contact whose dot with up is at or below this cosine is a wall. For 30 degrees it is
    // about 0.866.
    m_steep_dot = std::cos(static_cast<float>(steepAngle) * 3.14159265f / 180.0f);
    m_normalDot = 0.81915206f;
    // The starting pose is the reference from which GetQuaternion computes each later rotation.
    initPosition = GetTransform()->Position();
    initRotation = GetTransform()->Rotation();
}

void MovingSphere::Start() {
    // A template may list the body after this component.
    if (!body_) TakeBody();
    playerInput_ = GetComponent<engine::PlayerInput>();
    if (!playerInputSpace && !playerInputSpacePath_.empty()) {
        std::string_view path = playerInputSpacePath_;
        if (path.front() == '/') path.remove_prefix(1);
        if (engine::GameObject* g = engine::GameObject::Find(path))
            playerInputSpace = g->GetTransform();
        else
            engine::Log::Info("MovingSphere on " + Name() + ": no input frame \"" + playerInputSpacePath_ +
                              "\", the stick reads in world axes");
    }
}

engine::Vector3 MovingSphere::BodyPosition() const {
    if (engine::Rigidbody* b = body_.Get()) return b->Position();
    return GetTransform()->Position();
}

void MovingSphere::Update() {
    if (!m_moveable) return;
    if (engine::PlayerInput* input = playerInput_.Get()) MoveByInput(input->ReadVector2("Move"));
}

void MovingSphere::OnMove(const engine::InputAction::CallbackContext& context) {
    if (context.action) MoveByInput(context.ReadValue<engine::Vector2>());
}

void MovingSphere::MoveByInput(engine::Vector2 playerInput) {
    engine::Vector3 right(1, 0, 0), forward(0, 0, 1);
    if (engine::Transform* space = playerInputSpace.Get()) {
        right = space->Right();
        forward = space->Forward();
    }
    // Flattening keeps a tilted camera from steering the body into or off the ground.
    rightAxis = ProjectDirectionOnPlane(right, upAxis);
    forwardAxis = ProjectDirectionOnPlane(forward, upAxis);
    float scale = maxSpeed * speedRatio;
    // These are amounts along rightAxis and forwardAxis, not world coordinates. A stick at (0.6,
    // 0.8) with maxSpeed 10 and speedRatio 1 gives (6, 0, 8).
    desiredVelocity = engine::Vector3(playerInput.x * scale, 0, playerInput.y * scale);
}

void MovingSphere::FixedUpdate() {
    engine::Rigidbody* b = body_.Get();
    if (!m_moveable) {
        if (b) b->SetVelocity(engine::Vector3(0));
        return;
    }
    engine::Vector3 gravity = CustomGravity::GetGravity(BodyPosition(), upAxis);
    velocity = b ? b->Velocity() : engine::Vector3(0);
    contactNormal = upAxis;
    AdjustVelocity();
    // The pull is a per-step change, as the stick's acceleration is.
    if (isMoving && m_contact_wall > 0)
        velocity -= 0.5f * gravity;
    else if (glm::length(velocity) > 0.001f || m_contact_terrain + m_contact_hex == 0)
        velocity += gravity;
    if (b) b->SetVelocity(velocity);
    // The simulation that follows fills the counters again.
    contactNormal = engine::Vector3(0);
    m_contact_terrain = m_contact_wall = m_contact_hex = 0;
}

void MovingSphere::AdjustVelocity() {
    // A wish slower than 1 unit per second counts as standing: at a scale of 10, a stick pushed
    // less than a tenth stops the body at once, without braking.
    if (glm::length(desiredVelocity) < 1) {
        velocity = engine::Vector3(0);
        isMoving = false;
        return;
    }
    isMoving = true;
    engine::Vector3 xAxis = ProjectDirectionOnPlane(rightAxis, contactNormal);
    engine::Vector3 zAxis = ProjectDirectionOnPlane(forwardAxis, contactNormal);
    float currentX = glm::dot(velocity, xAxis);
    float currentZ = glm::dot(velocity, zAxis);
    // Each axis changes by at most maxAcceleration per step, so going from 0 to 6 at 1 takes six
    // steps. Speed along the contact normal is kept.
    float newX = engine::math::MoveTowards(currentX, desiredVelocity.x, maxAcceleration);
    float newZ = engine::math::MoveTowards(currentZ, desiredVelocity.z, maxAcceleration);
    velocity += xAxis * (newX - currentX) + zAxis * (newZ - currentZ);
}

void MovingSphere::LateUpdate() {
    // Whatever the solver did to the spin, the body stays upright on the sphere.
    GetTransform()->SetRotation(GetQuaternion());
}

// Returns a point one unit ahead of the body, not a direction, ready to serve as a look-at target.
// Below 0.5 units per second along the ground it returns zero, which callers read as no heading.
engine::Vector3 MovingSphere::getForward() const {
    engine::Vector3 pos = BodyPosition();
    engine::Vector3 n = SafeNormalize(pos);
    engine::Vector3 t = velocity - n * glm::dot(velocity, n);
    if (glm::length(t) < 0.5f) return engine::Vector3(0);
    return pos + glm::normalize(t);
}

// Turns the starting rotation by the arc from the starting up to the current up. It depends on
// position alone, so no error builds up over frames.
engine::Quaternion MovingSphere::GetQuaternion() const {
    engine::Quaternion turn =
        engine::math::FromToRotation(SafeNormalize(initPosition), SafeNormalize(BodyPosition()));
    return glm::normalize(turn * glm::normalize(initRotation));
}

void MovingSphere::OnCollisionStay(const engine::Collision& collision) {
    engine::Collider* other = collision.collider;
    if (!other) return;
    int layer = other->GetGameObject()->Layer();
    // The range test comes first because shifting by a negative amount or by more than 31 is
    // undefined.
    if (layer < 0 || layer > 31 || !(triggerMask & (1u << layer))) return;
    const int hexLayer = engine::LayerMask::NameToLayer("HexItem");
    const int terrainLayer = engine::LayerMask::NameToLayer("Terrain");
    engine::Vector3 up = SafeNormalize(BodyPosition());
    // Contact points are counted, not colliders. With steepAngle 30, a dot of 0.85 is a wall on a
    // tile but ground on terrain.
    for (const engine::ContactPoint& c : collision.contacts) {
        float upDot = glm::dot(up, c.normal);
        if (layer == hexLayer) {
            if (upDot <= m_steep_dot)
                ++m_contact_wall;
            else if (upDot > m_normalDot)
                ++m_contact_hex;
        } else if (layer == terrainLayer && upDot > m_normalDot) {
            ++m_contact_terrain;
        }
    }
}

void MovingSphere::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    maxSpeed = engine::json::GetFloat(v, "maxSpeed", maxSpeed);
    maxAcceleration = engine::json::GetFloat(v, "maxAcceleration", maxAcceleration);
    steepAngle = engine::json::GetInt(v, "steepAngle", steepAngle);
    speedRatio = engine::json::GetFloat(v, "speedRatio", speedRatio);
    m_moveable = engine::json::GetBool(v, "moveable", m_moveable);
    if (v.IsObject() && v.HasMember("triggerMask") && v["triggerMask"].IsUint())
        triggerMask = v["triggerMask"].GetUint();
    // Computed here as well as in Awake, so a steepAngle from the data counts whichever runs last.
    m_steep_dot = std::cos(static_cast<float>(steepAngle) * 3.14159265f / 180.0f);
    // Resolved when the scene starts: the camera rig may be built after the body.
    playerInputSpacePath_ = engine::json::GetString(v, "playerInputSpace", playerInputSpacePath_);
    (void)ctx;
}

}  // namespace Marova
