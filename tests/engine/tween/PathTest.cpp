/*
 * Checks the geometry of a Catmull-Rom path by sampling it, then moves transforms along such paths
 * in a test world. The path is read by fraction of its length, from 0 to 1, which is what lets a
 * linear ease give constant speed. The tween tests run more steps than the duration needs, so they
 * check the resting state too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TweenTestWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;
using tween_test::TweenWorld;

TEST(CatmullRomPath, PassesThroughItsPointsAtConstantSpeed) {
    const std::vector<Vector3> pts = {{0, 0, 0}, {2, 1, 0}, {4, -1, 1}, {7, 0, 0}};
    CatmullRomPath path;
    path.Build(pts.data(), pts.size(), 10);
    EXPECT_EQ(path.PointAt(0), pts.front());
    EXPECT_EQ(path.PointAt(1), pts.back());
    // Every control point lies on the curve: some fraction lands on it.
    for (const Vector3& p : pts) {
        float best = 1e9f;
        // The straight lines between the points add up to about 8.5, so 2000 steps lie roughly
        // 0.004 apart, fine enough for the limit of 0.01.
        for (int i = 0; i <= 2000; ++i) best = std::min(best, glm::length(path.PointAt(i / 2000.0f) - p));
        EXPECT_LT(best, 0.01f);
    }
    // Equal fractions cover equal lengths.
    const int n = 50;
    float minStep = 1e9f, maxStep = 0;
    for (int i = 0; i < n; ++i) {
        float step = glm::length(path.PointAt((i + 1) / float(n)) - path.PointAt(i / float(n)));
        minStep = std::min(minStep, step);
        maxStep = std::max(maxStep, step);
    }
    // The points are unevenly spaced, from about 2.2 to 3.3 apart, so giving each span an equal
    // share of the fractions would break this 10% limit.
    EXPECT_GT(minStep, maxStep * 0.9f);
    // The mean step times 50 estimates the length. Chords cut corners, hence the tolerance.
    EXPECT_NEAR(path.Length(), n * (minStep + maxStep) / 2, path.Length() * 0.05f);
}

TEST(PathTween, StartsAtTheCurrentPositionAndEndsOnTheLastWaypointFacingAhead) {
    TweenWorld w;
    Transform* chip = w.Make("chip");
    chip->SetPosition(Vector3(0, 0, 0));
    // The start is not listed: the path begins where the chip stands, which makes it 10 long.
    const std::vector<Vector3> way = {{5, 0, 0}, {10, 0, 0}};
    PathOptions opts;
    opts.lookAhead = 0.05f;
    int completes = 0;
    Tweens::Path(chip, way, 0.5f, opts).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // 16 steps of 1/64 s are 0.25 s, half the duration.
    w.Run(16);
    EXPECT_NEAR(chip->Position().x, 5.0f, 1e-3f);  // straight line: half the time, half the way
    EXPECT_NEAR(glm::length(chip->Forward() - Vector3(1, 0, 0)), 0.0f, 1e-4f);
    w.Run(20);
    EXPECT_EQ(chip->Position(), Vector3(10, 0, 0));
    EXPECT_EQ(completes, 1);
}

TEST(PathTween, LocalRelativePathUnderAParent) {
    TweenWorld w;
    Transform* parent = w.Make("parent");
    parent->SetPosition(Vector3(100, 0, 0));
    Transform* icon = w.world.CreateGameObject("icon", parent)->GetTransform();
    icon->SetLocalPosition(Vector3(1, 1, 0));
    PathOptions opts;
    opts.local = true;
    const std::vector<Vector3> way = {{0, 2, 0}, {3, 2, 0}};
    // Relative waypoints are offsets from the starting local position: (1, 1, 0) + (3, 2, 0) = (4,
    // 3, 0). The parent then adds 100 to x in world space.
    Tweens::Path(icon, way, 0.25f, opts).SetRelative();
    w.Run(20);
    EXPECT_EQ(icon->LocalPosition(), Vector3(4, 3, 0));
    EXPECT_NEAR(icon->Position().x, 104.0f, 1e-4f);
}
