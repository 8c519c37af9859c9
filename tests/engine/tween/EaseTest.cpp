/*
 * Compares easing functions and keyframed curves with values worked out beforehand. Points inside
 * a curve are compared with a small tolerance, while the two ends of every ease must be exact.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};
}  // namespace

TEST(Ease, KnownPoints) {
    // The InOut curves are sampled in both halves where these differ: InOutQuad gives 2 * 0.25^2 =
    // 0.125 and 1 - 0.5^2 / 2 = 0.875. The Back and Elastic values lie below 0 or above 1, so
    // results must not be clamped.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Relies on the enumerators being consecutive from Linear to InOutElastic; an ease added after
    // the last one would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST(Ease, KeyframedCurveInterpolatesBetweenKeys) {
    EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
    // A flat-tangent hump: 0 -> 1 at the middle -> 0, symmetric.
    EaseCurve hump({{0, 0, 0, 0}, {1, 0, 0, 0}});
    // Added after the key at time 1 although it comes earlier, so the curve has to order its keys
    // by time.
    hump.AddKey({0.5f, 1, 0, 0});
    EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 1.0f);
    // Half way between two flat keys the cubic gives 3 * 0.5^2 - 2 * 0.5^3 = 0.5.
    EXPECT_NEAR(hump.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(hump.Evaluate(0.25f), hump.Evaluate(0.75f), 1e-6f);
    // Before the first key the curve holds that key's value.
    EXPECT_EQ(hump.Evaluate(-1.0f), 0.0f);
}
