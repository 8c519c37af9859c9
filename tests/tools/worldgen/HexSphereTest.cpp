#include <gtest/gtest.h>

#include <set>

#include "tools/worldgen/HexSphere.h"

namespace {

bool SameDir(worldgen::DVec3 a, worldgen::DVec3 b) { return glm::length(a - b) < 1e-9; }

class HexSphereTiling : public ::testing::TestWithParam<int> {};

// Closed and consistent: 10 f^2 + 2 tiles, twelve pentagons, mutual neighbours that share the
// corners the edge names, unit centres, and V - E + F = 2 for the polyhedron.
TEST_P(HexSphereTiling, ClosedAndConsistent) {
    const int f = GetParam();
    worldgen::HexSphere sphere(f);
    ASSERT_EQ(sphere.Count(), 10 * f * f + 2);
    int pentagons = 0;
    for (const auto& t : sphere.Tiles()) {
        ASSERT_TRUE(t.corners.size() == 5 || t.corners.size() == 6) << "tile " << t.index;
        ASSERT_EQ(t.neighbours.size(), t.corners.size());
        pentagons += t.IsPentagon();
        EXPECT_NEAR(glm::length(t.normal), 1.0, 1e-12);
        std::set<int> distinct(t.neighbours.begin(), t.neighbours.end());
        EXPECT_EQ(distinct.size(), t.neighbours.size()) << "tile " << t.index;
        for (size_t i = 0; i < t.neighbours.size(); ++i) {
            const int n = t.neighbours[i];
            ASSERT_GE(n, 0);
            ASSERT_NE(n, t.index);
            const auto& other = sphere.Tile(n);
            EXPECT_NE(std::find(other.neighbours.begin(), other.neighbours.end(), t.index), other.neighbours.end())
                << t.index << " -> " << n << " is not mutual";
            // The shared edge's two corners are corners of the neighbour too.
            for (auto c : {t.corners[i], t.corners[(i + 1) % t.corners.size()]}) {
                bool found = false;
                for (auto oc : other.corners) found = found || SameDir(c, oc);
                EXPECT_TRUE(found) << "edge " << i << " of tile " << t.index;
            }
            // Corners turn one way around the centre.
            auto cr = glm::cross(t.corners[i] - t.normal, t.corners[(i + 1) % t.corners.size()] - t.normal);
            EXPECT_GT(glm::dot(cr, t.normal), 0) << "tile " << t.index;
        }
    }
    EXPECT_EQ(pentagons, 12);
    EXPECT_EQ(sphere.CornerCount() - sphere.EdgeCount() + sphere.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, HexSphereTiling, ::testing::Values(1, 2, 3, 8));

TEST(HexSphere, SameFrequencySameTilesAndNearestFindsTheTile) {
    worldgen::HexSphere a(8), b(8);
    for (int i = 0; i < a.Count(); ++i) {
        ASSERT_EQ(a.Tile(i).normal, b.Tile(i).normal);
        ASSERT_EQ(a.Tile(i).neighbours, b.Tile(i).neighbours);
        EXPECT_EQ(a.Nearest(a.Tile(i).normal * 3.0), i);
    }
    // Tiles at the game's radius are a few units across (a hex prism reaches its corners).
    double r = a.MeanCircumradius(100, 72.9);
    EXPECT_GT(r, 5.0);
    EXPECT_LT(r, 8.0);
}

}  // namespace
