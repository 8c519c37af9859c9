/*
 * Plays warnings on request and, once Run is called, moves the octopus step by step until it
 * destroys itself. Update counts down the warning pause and advances the flight through RunStep.
 * Start must come before the flight, because the distance limit is measured from the position it
 * stores.
 */
#include "game/avatar/HexGuard.h"

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/avatar/AnimatorPuppet.h"

namespace Marova {

void HexGuard::Read(const engine::json::Value& value, engine::LoadContext&) {
    m_target = engine::json::GetVec3(value, "target", m_target);
}

void HexGuard::Start() {
    engine::Transform* t = GetTransform();
    m_startPos = t->Position();
    puppet = GetGameObject()->GetComponentInChildren<AnimatorPuppet>(true);
    if (t->ChildCount() > 1) {
        m_parGroup = t->GetChild(1)->GetGameObject();
        m_parGroup->SetActive(false);
    }
}

void HexGuard::Update() {
    const float dt = engine::Time::DeltaTime();
    m_triggerTS -= dt;
    if (m_run) RunStep(dt);
}

void HexGuard::Warn() {
    // The timer starts at 0, so the first warning plays at once.
    if (m_triggerTS > 0) return;
    m_triggerTS = WarnInterval;
    if (puppet) puppet->SetTrigger("Warn");
}

void HexGuard::Run() {
    std::vector<engine::Collider*> colliders;
    GetGameObject()->GetComponents<engine::Collider>(colliders);
    // With its colliders off, the fleeing octopus no longer blocks or triggers anything.
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    m_run = true;
    if (puppet) puppet->SetAnimationKey("IsWalking", true);
}

void HexGuard::RunStep(float dt) {
    m_runTS += dt;
    if (m_runTS > RunTime) {
        Gone();
        return;
    }
    if (m_runTS > ParticleDelay)
        if (engine::GameObject* particles = m_parGroup.Get(); particles && !particles->ActiveSelf())
            particles->SetActive(true);
    engine::Transform* t = GetTransform();
    const engine::Vector3 from = t->Position();
    // The world is centred on the origin, so a position also serves as its own "up".
    t->LookAt(m_target, from);
    engine::Vector3 next = from + t->Forward() * (RunSpeed * dt);
    // Keep to the sea: drop onto whatever terrain lies below the new point.
    const float r = glm::length(next);
    engine::RaycastHit hit;
    // For a point 100 from the centre, the ray starts at 110 and runs 110 inwards, right to the
    // centre. The r > 0 test guards the division; without a hit the point stays as computed.
    if (r > 0 && engine::Physics::Raycast(next * 1.1f, -next / r, hit, r * 1.1f,
                                          engine::LayerMask::GetMask({"Terrain"}), false))
        next = hit.point;
    t->SetPositionAndRotation(next, engine::Quaternion(1, 0, 0, 0));
    // Turns the body to face the point it came from; the next step sets the heading anew before
    // moving.
    t->LookAt(from, next);
    if (glm::distance(next, m_startPos) > RunDistance) Gone();
}

void HexGuard::Gone() {
    m_run = false;
    if (engine::World* world = GetGameObject()->GetWorld()) world->Destroy(GetGameObject());
}

}  // namespace Marova
