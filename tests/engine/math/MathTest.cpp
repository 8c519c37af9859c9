/*
 * Tests the math helpers against known rotations, vectors and rounding results. The cases fix the
 * conventions other code depends on: left-handed axes with y up, angles in degrees, and Euler
 * angles applied in the order z, x, y. Rotations are compared by the angle between them, since
 * different Euler angles can describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

namespace {
void ExpectSameRotation(Quaternion a, Quaternion b, float maxDeg = 1e-3f) {
    EXPECT_LT(math::Angle(a, b), maxDeg) << "a=(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") b=(" << b.x
                                         << "," << b.y << "," << b.z << "," << b.w << ")";
}
void ExpectVec(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRoundTripsAsRotation) {
    // At a pitch of 90 or -90 yaw and roll turn about the same axis, so the angles are not unique;
    // the test therefore compares rotations and not angles.
    const Vector3 cases[] = {{36.025f, -96.307f, -83.776f}, {0, 0, 0}, {90, 0, 0}, {-90, 45, 10}, {10, 20, 30},
                             {179, -179, 89}};
    for (auto e : cases) {
        Quaternion q = math::Euler(e);
        ExpectSameRotation(math::Euler(math::EulerAngles(q)), q);
    }
}

TEST(Math, EulerAppliesZThenXThenY) {
    // A yaw of 90 turns forward to right (left-handed, +y up).
    ExpectVec(math::Euler(0, 90, 0) * math::Forward(), math::Right());
    // Pitch 90 turns forward to down.
    ExpectVec(math::Euler(90, 0, 0) * math::Forward(), {0, -1, 0});
    Quaternion q = math::Euler(30, 40, 50);
    // The rightmost factor acts first: roll 50, then pitch 30, then yaw 40.
    Quaternion composed = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    ExpectSameRotation(q, composed);
    ExpectVec(math::EulerAngles(q), {30, 40, 50}, 1e-3f);
}

TEST(Math, LookRotationAndFromTo) {
    ExpectSameRotation(math::LookRotation({0, 0, 1}, {0, 1, 0}), math::Identity());
    ExpectSameRotation(math::LookRotation({1, 0, 0}, {0, 1, 0}), math::Euler(0, 90, 0));
    Quaternion q = math::LookRotation({0.3f, -0.2f, 0.9f}, {0, 1, 0});
    ExpectVec(q * math::Forward(), math::Normalize({0.3f, -0.2f, 0.9f}));
    // Forward dips by about 12 degrees here, so the up vector can stay close to world up.
    EXPECT_GT((q * math::Up()).y, 0.9f);
    // Up parallel to forward still gives a rotation that looks along forward.
    ExpectVec(math::LookRotation({0, 1, 0}, {0, 1, 0}) * math::Forward(), {0, 1, 0});
    ExpectVec(math::FromToRotation({0, 1, 0}, {0, 0, -1}) * Vector3(0, 1, 0), {0, 0, -1});
    // Opposite vectors have a zero cross product, so no axis follows from them; the result must
    // still turn one into the other.
    ExpectVec(math::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vector3(0, 1, 0), {0, -1, 0});
}

TEST(Math, InterpolationAndProjection) {
    EXPECT_FLOAT_EQ(math::Angle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f);
    ExpectSameRotation(math::Slerp(math::Identity(), math::Euler(0, 90, 0), 0.5f), math::Euler(0, 45, 0));
    ExpectVec(math::MoveTowards(Vector3(0), Vector3(10, 0, 0), 3), {3, 0, 0});
    // A step of 3 over a distance of 1 stops at the target instead of overshooting.
    ExpectVec(math::MoveTowards(Vector3(0), Vector3(1, 0, 0), 3), {1, 0, 0});
    ExpectVec(math::ProjectOnPlane({1, 2, 3}, {0, 1, 0}), {1, 0, 3});
    // The factor is clamped to 1; without that the result would be 6.
    EXPECT_FLOAT_EQ(math::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
}
