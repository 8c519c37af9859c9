#pragma once
// Rigidbody: a body moved by the physics step (or, when kinematic, by its transform and MovePosition).
// Non-trigger colliders on the same object make up its shape.
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct RigidbodyBody;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit values as content writes them.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

class Rigidbody : public Component {
    MAROVA_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float m);
    float Drag() const { return drag_; }
    void SetDrag(float d);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    // Off for bodies that pull themselves (spherical gravity): the world's gravity leaves them alone.
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    int Constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool FreezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool on);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies move there in the next step (pushing what they meet); others are placed there.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    friend class PhysicsWorld;
    void Changed();
    // The live body (syncing pending scene changes first), or null outside a physics world.
    physics_detail::RigidbodyBody* Live() const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    int constraints_ = 0;
    Vector3 velocity_{0};  // kept while there is no live body
    Vector3 angularVelocity_{0};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::RigidbodyBody> body_;
};

}  // namespace engine
