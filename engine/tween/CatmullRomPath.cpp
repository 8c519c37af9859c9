/*
 * Turns a list of points into a smooth curve and samples its length, so that positions can be
 * asked for by distance. Build must come first: it fills a table of running chord lengths, and
 * PointAt searches that table to turn a distance into a segment and parameter for PointOnSegment.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CatmullRomPath::Clear() {
    points_.clear();
    cumulative_.clear();
}

void CatmullRomPath::Build(const Vector3* points, size_t count, int resolution) {
    Clear();
    resolution_ = std::max(1, resolution);
    points_.assign(points, points + count);
    // With fewer than two points the table stays empty and Length is 0; PointAt handles those
    // cases before using it.
    if (points_.size() < 2) return;
    size_t segments = points_.size() - 1;
    cumulative_.reserve(segments * static_cast<size_t>(resolution_) + 1);
    cumulative_.push_back(0);
    Vector3 prev = points_[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            Vector3 p = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(resolution_));
            cumulative_.push_back(cumulative_.back() + glm::length(p - prev));
            prev = p;
        }
    }
}

Vector3 CatmullRomPath::PointOnSegment(size_t segment, float u) const {
    size_t n = points_.size();
    if (n == 0) return Vector3(0);
    if (n == 1) return points_[0];
    segment = std::min(segment, n - 2);
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    // Ends get a mirrored phantom point so the curve leaves and arrives along its first and last legs.
    Vector3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
    // For end points 0 and 1 the phantoms are -1 and 2.
    Vector3 p3 = segment + 2 < n ? points_[segment + 2] : 2.0f * p2 - p1;
    if (u <= 0) return p1;
    if (u >= 1) return p2;
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return Vector3(0);
    if (points_.size() == 1 || fraction <= 0) return points_.front();
    if (fraction >= 1) return points_.back();
    float total = Length();
    if (total <= 0) return points_.back();
    float s = fraction * total;
    // Finds the last sample at or before distance s; the clamp below guarantees that a sample
    // follows it.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - cumulative_.begin()) - 1));
    i = std::min(i, cumulative_.size() - 2);
    float span = cumulative_[i + 1] - cumulative_[i];
    float local = span > 0 ? (s - cumulative_[i]) / span : 0;
    // Sample units become segment units: at resolution 10, i = 13 and local = 0.5 give 1.35, which
    // is segment 1 at u = 0.35.
    float g = (static_cast<float>(i) + local) / static_cast<float>(resolution_);
    size_t seg = std::min(static_cast<size_t>(g), points_.size() - 2);
    return PointOnSegment(seg, g - static_cast<float>(seg));
}

}  // namespace engine
