#pragma once
// MovingSphere: the hero's body on the spherical world. The stick becomes a velocity on the local
// tangent plane, the body is pulled to the centre, kept upright, and what it touches (land tiles,
// their steep walls, terrain) is counted per physics step for the hero's states.
#include <cstdint>
#include <string>

#include "engine/input/InputAction.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class PlayerInput;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Marova {

class MovingSphere : public engine::Component {
    MAROVA_COMPONENT(MovingSphere)
public:
    engine::Ref<engine::Transform> playerInputSpace;
    float maxSpeed = 10;
    float maxAcceleration = 1;  // per physics step, per axis
    std::uint32_t triggerMask = 0xffffffffu;
    int steepAngle = 30;

    engine::Vector3 velocity{0};
    engine::Vector3 desiredVelocity{0};
    engine::Vector3 upAxis{0, 1, 0};
    engine::Vector3 rightAxis{1, 0, 0};
    engine::Vector3 forwardAxis{0, 0, 1};
    engine::Vector3 contactNormal{0};

    int m_contact_terrain = 0;
    int m_contact_wall = 0;
    int m_contact_hex = 0;
    float m_steep_dot = 0;
    float m_normalDot = 0.81915206f;
    float speedRatio = 1;
    bool isMoving = false;
    engine::Vector3 initPosition{0};
    engine::Quaternion initRotation{1, 0, 0, 0};

    bool moveable() const { return m_moveable; }
    void moveable(bool on) { m_moveable = on; }
    engine::Rigidbody* Body() const { return body_.Get(); }

    void MoveByInput(engine::Vector2 playerInput);
    void OnMove(const engine::InputAction::CallbackContext& context);
    engine::Vector3 getForward() const;
    engine::Quaternion GetQuaternion() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    void TakeBody();
    void AdjustVelocity();
    engine::Vector3 BodyPosition() const;

    bool m_moveable = true;
    std::string playerInputSpacePath_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::PlayerInput> playerInput_;
};

}  // namespace Marova
