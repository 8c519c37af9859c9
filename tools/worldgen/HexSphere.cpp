/*
 * Builds a sphere's tiles as the dual of a subdivided icosahedron and answers queries on them. The
 * constructor does the work in order: faces are cut into a grid of shared points, the points form
 * triangles, and each point becomes a tile whose corners are the centres of the triangles around
 * it. A point's number is also its tile's index. The query methods just read tiles_, which no
 * method changes after construction.
 */
#include "tools/worldgen/HexSphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace worldgen {
namespace {

std::vector<DVec3> IcosahedronVertices() {
    const double p = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<DVec3> v = {{0, 1, p},  {0, 1, -p},  {0, -1, p},  {0, -1, -p}, {1, p, 0},  {1, -p, 0},
                            {-1, p, 0}, {-1, -p, 0}, {p, 0, 1},   {p, 0, -1},  {-p, 0, 1}, {-p, 0, -1}};
    for (auto& x : v) x = glm::normalize(x);
    return v;
}

// Faces as index triples (i < j < k found by edge length), wound so the normal points outwards.
std::vector<std::array<int, 3>> IcosahedronFaces(const std::vector<DVec3>& v) {
    // Vertices 0 and 2, (0, 1, p) and (0, -1, p), are neighbours, so their distance is the edge
    // length; reordering the vertex table would break this measure.
    const double edge = glm::distance(v[0], v[2]);
    auto adjacent = [&](int a, int b) { return std::abs(glm::distance(v[size_t(a)], v[size_t(b)]) - edge) < 1e-6; };
    std::vector<std::array<int, 3>> faces;
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            for (int k = j + 1; k < 12; ++k)
                if (adjacent(i, j) && adjacent(j, k) && adjacent(i, k)) {
                    DVec3 n = glm::cross(v[size_t(j)] - v[size_t(i)], v[size_t(k)] - v[size_t(i)]);
                    if (glm::dot(n, v[size_t(i)]) < 0) faces.push_back({i, k, j});
                    else faces.push_back({i, j, k});
                }
    return faces;
}

}  // namespace

HexSphere::HexSphere(int frequency) : frequency_(std::max(1, frequency)) {
    const int n = frequency_;
    const std::vector<DVec3> ico = IcosahedronVertices();
    const auto faces = IcosahedronFaces(ico);

    // Grid points are keyed by their weights on the icosahedron's corners (sorted by corner), so a
    // point on a shared edge gets the same key, and the same bits, from both faces.
    using Key = std::vector<std::pair<int, int>>;
    std::map<Key, int> index;
    std::vector<DVec3> points;
    auto point = [&](const std::array<int, 3>& f, int i, int j) {
        Key key;
        // The three weights sum to n. With n = 4, i = 1, j = 0 they are 3, 1, 0; the zero is
        // dropped, so a point on an edge names just that edge's two corners, whichever face asks.
        const int w[3] = {n - i - j, i, j};
        for (int c = 0; c < 3; ++c)
            if (w[c] > 0) key.emplace_back(f[size_t(c)], w[c]);
        std::sort(key.begin(), key.end());
        auto [it, added] = index.emplace(key, int(points.size()));
        if (added) {
            DVec3 p(0);
            for (auto& [corner, weight] : key) p += ico[size_t(corner)] * double(weight);
            points.push_back(glm::normalize(p / double(n)));
        }
        return it->second;
    };

    std::vector<std::array<int, 3>> tris;
    for (const auto& f : faces)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j + i < n; ++j) {
                tris.push_back({point(f, i, j), point(f, i + 1, j), point(f, i, j + 1)});
                // The inverted triangle beside it fits except on the last diagonal. With n = 2 a
                // face gets 3 upright and 1 inverted, which is n^2 = 4.
                if (i + j < n - 1) tris.push_back({point(f, i + 1, j), point(f, i + 1, j + 1), point(f, i, j + 1)});
            }
    for (auto& t : tris) {
        DVec3 a = points[size_t(t[0])], b = points[size_t(t[1])], c = points[size_t(t[2])];
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::swap(t[1], t[2]);
    }
    cornerCount_ = int(tris.size());

    std::vector<std::vector<int>> incident(points.size());
    for (size_t t = 0; t < tris.size(); ++t)
        for (int v : tris[t]) incident[size_t(v)].push_back(int(t));

    tiles_.resize(points.size());
    for (size_t v = 0; v < points.size(); ++v) {
        HexTile& tile = tiles_[v];
        tile.index = int(v);
        tile.normal = points[v];
        // Corners in turning order around the normal, starting from the one nearest the tangent
        // direction of world up (world forward at the poles).
        DVec3 ref = std::abs(tile.normal.y) > 0.99 ? DVec3(0, 0, 1) : DVec3(0, 1, 0);
        // Removes the part of ref along the normal. The 0.99 switch keeps the rest at least about
        // 0.14 long, so it can be normalised.
        DVec3 e1 = glm::normalize(ref - tile.normal * glm::dot(ref, tile.normal));
        DVec3 e2 = glm::cross(tile.normal, e1);
        std::vector<std::pair<double, int>> around;
        for (int t : incident[v]) {
            const auto& tri = tris[size_t(t)];
            DVec3 c = glm::normalize(points[size_t(tri[0])] + points[size_t(tri[1])] + points[size_t(tri[2])]);
            around.emplace_back(std::atan2(glm::dot(c, e2), glm::dot(c, e1)), t);
        }
        std::sort(around.begin(), around.end());
        for (auto& [angle, t] : around) {
            const auto& tri = tris[size_t(t)];
            tile.corners.push_back(
                glm::normalize(points[size_t(tri[0])] + points[size_t(tri[1])] + points[size_t(tri[2])]));
        }
        // The neighbour across corners i..i+1 is the other vertex both triangles hold.
        const size_t k = around.size();
        // Consecutive triangles meet in v and one more vertex, and that vertex is the neighbour.
        // The modulo pairs the last corner with the first, so neighbours has as many entries as
        // corners.
        for (size_t i = 0; i < k; ++i) {
            const auto& a = tris[size_t(around[i].second)];
            const auto& b = tris[size_t(around[(i + 1) % k].second)];
            int shared = -1;
            for (int x : a)
                if (x != int(v) && std::find(b.begin(), b.end(), x) != b.end()) shared = x;
            tile.neighbours.push_back(shared);
        }
    }
}

// An edge appears in the lists of both tiles it separates, hence the half: for 642 tiles, (12 * 5
// + 630 * 6) / 2 = 1920.
int HexSphere::EdgeCount() const {
    size_t sum = 0;
    for (auto& t : tiles_) sum += t.neighbours.size();
    return int(sum / 2);
}

int HexSphere::Nearest(DVec3 direction) const {
    DVec3 d = glm::normalize(direction);
    int best = 0;
    double bestDot = -2;
    for (auto& t : tiles_) {
        double dot = glm::dot(t.normal, d);
        // The margin keeps rounding noise from replacing an earlier tile that is equally close, so
        // the lowest index wins a tie.
        if (dot > bestDot + 1e-12) {
            bestDot = dot;
            best = t.index;
        }
    }
    return best;
}

// Dividing by the cosine stretches a corner along its ray to the tangent plane, so its distance
// from the centre is the tangent of their angle. At 0.1 rad and radius 50 that is about 5.02,
// against 5 along the arc.
double HexSphere::MeanCircumradius(int tile, double radius) const {
    const HexTile& t = Tile(tile);
    double sum = 0;
    for (auto& c : t.corners) {
        // Corner as seen on the tangent plane through the centre.
        DVec3 onPlane = c / glm::dot(c, t.normal);
        sum += glm::length(onPlane - t.normal) * radius;
    }
    return sum / double(t.corners.size());
}

}  // namespace worldgen
