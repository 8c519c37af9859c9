/*
 * Replaces the physics world's gravity on its own rigidbody with a pull toward the origin, added
 * anew at each fixed step.
 */
#include "game/avatar/CustomGravityRigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/avatar/CustomGravity.h"

namespace Marova {

void CustomGravityRigidbody::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    // Otherwise the body would feel both pulls.
    if (engine::Rigidbody* b = body_.Get()) b->SetUseGravity(false);
}

void CustomGravityRigidbody::FixedUpdate() {
    engine::Rigidbody* b = body_.Get();
    if (!b) return;
    if (floatToSleep) {
        if (b->IsSleeping()) {
            floatDelay = 0;
            return;
        }
        engine::Vector3 v = b->Velocity();
        // A squared speed, so the limit is 0.01 units per second.
        if (glm::dot(v, v) < 0.0001f) {
            floatDelay += engine::Time::DeltaTime();
            // Returning before the force is added lets the body come to rest; faster movement
            // resets the delay and brings the pull back.
            if (floatDelay >= 0.5f) return;
        } else {
            floatDelay = 0;
        }
    }
    b->AddForce(CustomGravity::GetGravity(b->Position()), engine::ForceMode::Acceleration);
}

void CustomGravityRigidbody::Read(const engine::json::Value& v, engine::LoadContext&) {
    floatToSleep = engine::json::GetBool(v, "floatToSleep", floatToSleep);
}

}  // namespace Marova
