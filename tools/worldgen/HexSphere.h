#pragma once
// The sphere's tiling: an icosahedron whose faces are cut into frequency^2 triangles, pushed out to
// the sphere; every vertex of that grid is one tile (the dual), so there are 10 f^2 + 2 tiles, twelve
// of them pentagons. Everything is computed in double precision in a fixed order, so the same
// frequency always gives the same tiles, corners and neighbours.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace worldgen {

using DVec3 = glm::dvec3;

struct HexTile {
    int index = 0;
    DVec3 normal{0};               // unit direction of the centre
    std::vector<DVec3> corners;    // unit directions, in turning order around the normal
    std::vector<int> neighbours;   // neighbours[i] shares the edge corners[i]..corners[i+1]
    bool IsPentagon() const { return corners.size() == 5; }
};

class HexSphere {
public:
    // frequency >= 1; 8 gives 642 tiles.
    explicit HexSphere(int frequency);

    int Frequency() const { return frequency_; }
    const std::vector<HexTile>& Tiles() const { return tiles_; }
    const HexTile& Tile(int i) const { return tiles_[size_t(i)]; }
    int Count() const { return int(tiles_.size()); }
    // Distinct corners (polyhedron vertices) and edges, for checks.
    int CornerCount() const { return cornerCount_; }
    int EdgeCount() const;
    // The tile whose centre is closest to the direction (ties: lowest index).
    int Nearest(DVec3 direction) const;
    // Mean distance from centre to corners, for a sphere of the given radius, measured in the tile's
    // tangent plane (what a flat prism at the centre needs to reach its corners).
    double MeanCircumradius(int tile, double radius) const;

private:
    int frequency_;
    int cornerCount_ = 0;
    std::vector<HexTile> tiles_;
};

}  // namespace worldgen
