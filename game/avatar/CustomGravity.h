#pragma once
// Spherical gravity: everything is pulled toward the world's centre (the origin). The strength and
// direction come from the vertical part of the physics world's global gravity.
#include "engine/math/Math.h"

namespace Marova {

struct CustomGravity {
    static engine::Vector3 GetGravity(engine::Vector3 position);
    static engine::Vector3 GetGravity(engine::Vector3 position, engine::Vector3& upAxis);
    static engine::Vector3 GetUpAxis(engine::Vector3 position);
};

}  // namespace Marova
