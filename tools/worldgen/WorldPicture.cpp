/*
 * Draws the globe as two orthographic discs side by side in one RGB buffer and can save it as a
 * PNG. RenderPicture settles a colour per tile and gathers the markers as unit vectors, then turns
 * each pixel inside a disc into a direction and asks Nearest for the tile there. WritePicture
 * renders and encodes in one call.
 */
#include "tools/worldgen/WorldPicture.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace worldgen {
namespace {

// Nearest tile by walking towards the direction over neighbours (tile centres form a Delaunay
// mesh, so the walk ends at the nearest one); starts from the last answer, so a scanline is cheap.
int Nearest(const HexSphere& s, DVec3 d, int start) {
    int t = start;
    for (;;) {
        double best = glm::dot(s.Tile(t).normal, d);
        int next = t;
        for (int n : s.Tile(t).neighbours)
            if (double v = glm::dot(s.Tile(n).normal, d); v > best) {
                best = v;
                next = n;
            }
        // A move needs a strictly larger dot product, so the walk can't cycle between equally near
        // tiles.
        if (next == t) return t;
        t = next;
    }
}

}  // namespace

std::vector<unsigned char> RenderPicture(const WorldModel& w, int size) {
    const HexSphere& s = *w.sphere;
    const int width = 2 * size;
    std::vector<unsigned char> rgb(size_t(width) * size_t(size) * 3, 0);
    std::vector<std::array<float, 4>> colour(size_t(s.Count()), w.recipe.landColor);
    for (auto& reg : w.regions) {
        for (int t : reg.tiles) colour[size_t(t)] = reg.color;
        // Painted after the region's own tiles, so a tile in both lists ends up in sea colour.
        for (int t : reg.openTiles) colour[size_t(t)] = w.recipe.seaColor;
    }
    std::vector<DVec3> marks[3];
    for (auto& p : w.parts) marks[0].push_back(glm::normalize(p.pose.position));
    for (auto& r : w.routes)
        for (auto& q : r.points) marks[1].push_back(glm::normalize(q));
    marks[2].push_back(glm::normalize(w.recipe.heroPosition));
    const unsigned char markColour[3][3] = {{255, 255, 255}, {255, 220, 40}, {230, 30, 30}};
    // Diameters in unit-sphere lengths: at size 512 a disc's radius is 256 pixels, so 0.05 gives a
    // dot about 6.4 pixels in radius.
    const double markSize[3] = {0.035, 0.012, 0.05};

    const DVec3 front = glm::normalize(w.recipe.heroPosition);
    for (int half = 0; half < 2; ++half) {
        DVec3 view = half == 0 ? front : -front;
        // Needs a heroPosition off the Y axis, where this cross product would be zero.
        DVec3 right = glm::normalize(glm::cross(DVec3(0, 1, 0), view));
        DVec3 up = glm::cross(view, right);
        int last = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                double u = (x + 0.5) / size * 2 - 1, v = 1 - (y + 0.5) / size * 2;
                double rr = u * u + v * v;
                unsigned char* px = &rgb[(size_t(y) * size_t(width) + size_t(half * size + x)) * 3];
                if (rr > 1) {
                    px[0] = 16, px[1] = 18, px[2] = 28;
                    continue;
                }
                // The depth towards the viewer is sqrt(1 - rr); skipping rr > 1 above keeps the
                // root real.
                DVec3 d = glm::normalize(u * right + v * up + std::sqrt(1 - rr) * view);
                int t = last = Nearest(s, d, last);
                double best = glm::dot(s.Tile(t).normal, d), second = -2;
                for (int n : s.Tile(t).neighbours) second = std::max(second, glm::dot(s.Tile(n).normal, d));
                double light = 0.45 + 0.55 * glm::dot(d, view);
                // Near an edge the best two tiles score almost alike, so a small gap marks the
                // border.
                if (best - second < 0.0009) light *= 0.55;  // border
                for (int c = 0; c < 3; ++c) px[c] = (unsigned char)std::clamp(colour[size_t(t)][size_t(c)] * light * 255, 0.0, 255.0);
                // Runs from hero to way points to parts, so the hero's dot wins where markers
                // overlap; m = -1 ends the outer loop too.
                for (int m = 2; m >= 0; --m)
                    for (auto& p : marks[m])
                        if (glm::length(p - d) < markSize[m] * 0.5) {
                            for (int c = 0; c < 3; ++c) px[c] = markColour[m][c];
                            m = -1;
                            break;
                        }
            }
    }
    return rgb;
}

bool WritePicture(const WorldModel& world, const std::string& path, int size, std::string& error) {
    auto rgb = RenderPicture(world, size);
    // Rows are packed without padding, so the stride is 2 * size * 3 bytes, 3072 for size 512.
    if (!stbi_write_png(path.c_str(), 2 * size, size, 3, rgb.data(), 2 * size * 3)) {
        error = path + ": cannot write the picture";
        return false;
    }
    return true;
}

}  // namespace worldgen
