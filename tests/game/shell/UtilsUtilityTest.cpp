/*
 * Pins down the plain helper functions for texts, colours, curves, layer masks and file reading,
 * mainly by their edge cases.
 */
#include <gtest/gtest.h>

#include "tests/common/TempPath.h"

#include <filesystem>
#include <fstream>

#include "engine/math/Math.h"
#include "game/data/UtilsUtility.h"

using Marova::UtilsUtility;

// 3725 s is 1 h, 2 min and 5 s. Hours are not wrapped at 24 or cut to two digits, so 360000 s
// gives 100:00:00, and a negative time reads as zero. Numbers from 1000 up are divided by 1000 and
// keep one decimal, as 25300 becomes 25.3k, while a negative number gives an empty text.
TEST(UtilsUtility, TimeAndNumberTexts) {
    struct {
        long long in;
        const char* out;
    } times[] = {{3725, "01:02:05"}, {59, "00:00:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}, {0, "00:00:00"},
                 {-5, "00:00:00"}};
    for (auto& c : times) EXPECT_EQ(UtilsUtility::getShowTime(c.in), c.out) << c.in;
    struct {
        long long in;
        const char* out;
    } nums[] = {{999, "999"}, {-1, ""}, {1000, "1.0k"}, {1500, "1.5k"}, {0, "0"}, {25300, "25.3k"}};
    for (auto& c : nums) EXPECT_EQ(UtilsUtility::formatNumber(c.in), c.out) << c.in;
    EXPECT_EQ(UtilsUtility::enoughColor(false, 2), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(UtilsUtility::enoughColor(true, 2), (engine::Color{0, 1, 0, 1}));
}

TEST(UtilsUtility, BezierAndProjection) {
    engine::Vector3 a(0, 0, 0), b(10, 0, 0);
    auto straight = UtilsUtility::BezierPath(a, b, 0.5f, 4);  // control on the line: no bend
    // Four points split the curve into quarters and leave out the start: x runs 2.5, 5, 7.5, 10,
    // so the last point is the target itself.
    ASSERT_EQ(straight.size(), 4u);
    for (auto& p : straight) EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(straight.back().x, 10, 1e-5);
    EXPECT_NEAR(straight.front().x, 2.5, 1e-5);
    EXPECT_TRUE(UtilsUtility::BezierPath(a, b, 0.5f, 0).empty());
    auto t = UtilsUtility::ProjectTagnentVec({1, 2, 3}, {0, 1, 0});
    // Projecting onto the plane whose normal is the y axis removes the y part of (1, 2, 3).
    EXPECT_FLOAT_EQ(t.y, 0);
    // The first argument is a layer index, the second a bit mask: layer 6 matches bit 6 and not
    // bit 5.
    EXPECT_TRUE(UtilsUtility::IsInLayerMask(6, 1u << 6));
    EXPECT_FALSE(UtilsUtility::IsInLayerMask(6, 1u << 5));
}

TEST(UtilsUtility, ReadFileOrNothing) {
    auto p = marova::test::TempPath("marova-read-test.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(p) << "{\"a\":1}";
    EXPECT_EQ(UtilsUtility::ReadFileAsJsonStr(p.string()).value_or(""), "{\"a\":1}");
    EXPECT_FALSE(UtilsUtility::ReadFileAsJsonStr("/nonexistent/HexMapShallowSea.json").has_value());
    // A folder cannot be read as text.
    EXPECT_FALSE(UtilsUtility::ReadFileAsJsonStr(std::filesystem::temp_directory_path().string()).has_value());
}
