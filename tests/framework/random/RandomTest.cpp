/*
 * Checks that the generator is reproducible from its seed and keeps to its ranges. The seeds are
 * fixed, so each run draws the same numbers and the sampled checks give the same result every
 * time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/random/Random.h"

using framework::Random;
using framework::RandomSource;

TEST(Random, SameSeedSameSequenceOnEveryBuild) {
    RandomSource a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 200; ++i) {
        sa.push_back(a.Range(0, 100));
        sb.push_back(b.Range(0, 100));
        sc.push_back(c.Range(0, 100));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Pinned against an independent reference of the algorithm: a change of generator shows here.
    EXPECT_EQ(RandomSource(7).NextU64(), 0xb358faf74ef9765aULL) << std::hex << RandomSource(7).NextU64();

    Random::SetSeed(5);
    double d1 = Random::NextDouble();
    Random::SetSeed(5);
    // Seeding again restarts the shared sequence, so even a double must match exactly.
    EXPECT_EQ(Random::NextDouble(), d1);
}

TEST(Random, RangesStayInsideTheirBounds) {
    RandomSource r(9);
    std::set<int> seen;
    bool hitMin = false, hitMax = false;
    // Each edge band checked below is 1e-4 wide, so 20000 draws should land in it about twice.
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        // The float range may return its upper bound, unlike the integer range and NextDouble.
        ASSERT_LE(f, 1.0f);
        hitMin |= f < 1e-4f;
        hitMax |= f > 1 - 1e-4f;
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_GE(r.Next(), 0);
    }
    // The upper bound is exclusive: -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_TRUE(hitMin && hitMax);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range: the minimum
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // The span between these limits does not fit in an int, so the width needs wider arithmetic.
    int wide = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}
