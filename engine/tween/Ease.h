#pragma once
// Easing curves: map a tween's linear progress (0..1) to the eased progress. Every curve gives
// exactly 0 at 0 and exactly 1 at 1, so a finished tween lands on its end value.
#include <memory>
#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuint, OutQuint, InOutQuint,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

float EvaluateEase(Ease ease, float t);

// A keyframed curve used as a custom ease (cubic Hermite between keys, flat outside them).
struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    explicit EaseCurve(std::vector<EaseKey> keys);
    // Straight line from (0,0) to (1,1) with the given tangents, handy for tests and defaults.
    static EaseCurve Linear();
    void AddKey(EaseKey key);  // keeps keys sorted by time
    float Evaluate(float t) const;
    const std::vector<EaseKey>& Keys() const { return keys_; }

private:
    std::vector<EaseKey> keys_;
};

}  // namespace engine
