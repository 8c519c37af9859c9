/*
 * Sails a ship from waypoint to waypoint. Each update asks nextPoint for the target, turns and
 * steps toward it, and calls arrive once close enough. The position along the way lives in the
 * entity data as wayIdx and dir.
 */
#include "game/world/Ship.h"

#include <algorithm>

#include "engine/math/Math.h"

namespace Marova {

void Ship::OnShow(framework::UserData* userData) { EntityLogicEx::OnShow(userData); }

void Ship::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    move(elapseSeconds);
}

engine::Transform* Ship::nextPoint() const {
    ShipEntityData* data = ShipData();
    engine::GameObject* way = data ? data->way.Get() : nullptr;
    if (!way) return nullptr;
    int next = data->dir ? data->wayIdx + 1 : data->wayIdx - 1;
    engine::Transform* t = way->GetTransform();
    if (next < 0 || next >= t->ChildCount()) return nullptr;
    return t->GetChild(next);
}

void Ship::move(float dt) {
    engine::Transform* next = nextPoint();
    if (!next) return;
    engine::Transform* self = GetGameObject()->GetTransform();
    engine::Vector3 pos = self->Position();
    engine::Vector3 target = next->Position();
    // Up points away from the world origin. At the origin itself there is no such direction and
    // normalizing would divide by zero, hence the fixed axis.
    engine::Vector3 up = glm::length(pos) > 0 ? glm::normalize(pos) : engine::Vector3(0, 1, 0);
    self->LookAt(target, up);
    float distance = engine::math::Distance(pos, target);
    // The step is a fraction of the remaining distance: speed 4, dt 0.02 and distance 8 give 0.01.
    if (distance > 0) self->SetPosition(engine::math::Slerp(pos, target, speed * dt / distance));
    if (engine::math::Distance(self->Position(), target) <= 0.5f) arrive();
}

void Ship::arrive() {
    ShipEntityData* data = ShipData();
    engine::GameObject* way = data ? data->way.Get() : nullptr;
    if (!way) return;
    int last = way->GetTransform()->ChildCount() - 1;
    // With three waypoints, arriving at index 2 clears dir, so the next target is index 1.
    data->wayIdx = data->dir ? std::min(data->wayIdx + 1, last) : std::max(data->wayIdx - 1, 0);
    if (data->wayIdx == 0) data->dir = true;
    if (data->wayIdx == last) data->dir = false;
}

}  // namespace Marova
