#pragma once
// What physics reports: contacts of a touching pair (OnCollisionStay) and ray hits.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    // Points away from the other collider, towards the object receiving the report.
    Vector3 normal{0, 1, 0};
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to OnCollisionStay of both objects of a touching pair; valid only during the call.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Vector3 relativeVelocity{0};   // other body's velocity minus this body's
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* GetRigidbody() const;
    Transform* GetTransform() const;
};

}  // namespace engine
