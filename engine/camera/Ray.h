#pragma once
// A half line: origin and unit direction (what a camera casts through a screen point).
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(math::Normalize(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
