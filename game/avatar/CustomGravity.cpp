/*
 * Turns the single global gravity value into a pull along the line from a position to the origin,
 * with the matching up direction.
 */
#include "game/avatar/CustomGravity.h"

#include "engine/physics/Physics.h"

namespace Marova {

namespace {
engine::Vector3 SafeNormalize(engine::Vector3 v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : engine::Vector3(0);
}
}  // namespace

engine::Vector3 CustomGravity::GetGravity(engine::Vector3 position) {
    // With a global y of -10, a body at (0, 50, 0) gets (0, -10, 0), the same strength at every
    // distance; at the origin the result is zero.
    return SafeNormalize(position) * engine::Physics::Gravity().y;
}

engine::Vector3 CustomGravity::GetGravity(engine::Vector3 position, engine::Vector3& upAxis) {
    upAxis = GetUpAxis(position);
    return GetGravity(position);
}

engine::Vector3 CustomGravity::GetUpAxis(engine::Vector3 position) {
    engine::Vector3 up = SafeNormalize(position);
    return engine::Physics::Gravity().y < 0 ? up : -up;
}

}  // namespace Marova
