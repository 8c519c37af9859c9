/*
 * Maps progress from 0 to 1 onto an eased value, either by a fixed formula chosen by enum or by a
 * curve through keys. EvaluateEase needs no state, while EaseCurve keeps its keys sorted by time,
 * which its binary search depends on.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at 1: at t
// = 1 / d the first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float b, int e) {
    float r = 1;
    for (int i = 0; i < e; ++i) r *= b;
    return r;
}

}  // namespace

// Both ends are returned exactly, since some formulas miss them slightly: InElastic would give
// about -0.0005 at t = 0. In between, the Back and Elastic kinds leave the 0..1 range; InBack at
// 0.5 is about -0.088.
float EvaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - Pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Pow(-2 * t + 2, 3) / 2;
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1 - Pow(1 - t, 5);
        case Ease::InOutQuint: return t < 0.5f ? 16 * Pow(t, 5) : 1 - Pow(-2 * t + 2, 5) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        // The in form is the out form mirrored in time and value; InOutBounce squeezes one of each
        // into half the range.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    }
    return t;
}

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
    // Keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

void EaseCurve::AddKey(EaseKey key) {
    // Inserts after any keys of the same time, matching the order the constructor keeps.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const EaseKey& k) { return t < k.time; });
    keys_.insert(it, key);
}

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // t lies strictly between the first and last times here, so a key exists on both sides. Two
    // keys at one time make a jump, and the later one applies from that time on.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const EaseKey& k) { return v < k.time; });
    const EaseKey& b = *it;
    const EaseKey& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Cubic Hermite blend. Tangents are slopes per unit of time, so they are scaled by span to fit
    // u. For Linear() at t = 0.25 the terms are 0 + 0.140625 + 0.15625 - 0.046875 = 0.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
