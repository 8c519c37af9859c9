#pragma once
// A Catmull-Rom spline through a list of points, walked by arc length so that a tween along it
// moves at constant speed. Buffers are kept between builds (path tweens are pooled).
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class CatmullRomPath {
public:
    // resolution = samples per segment used to measure the arc length (at least 1).
    void Build(const Vector3* points, size_t count, int resolution);
    void Clear();

    // Point at a fraction (0..1) of the path's length; exactly the first and last point at the ends.
    Vector3 PointAt(float fraction) const;
    // Point at parameter u (0..1) of segment i (between points i and i + 1).
    Vector3 PointOnSegment(size_t segment, float u) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    size_t PointCount() const { return points_.size(); }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    std::vector<Vector3> points_;
    std::vector<float> cumulative_;  // arc length at each sample, segments * resolution + 1 entries
    int resolution_ = 1;
};

}  // namespace engine
