/*
 * Turns layers given in unit coordinates into antialiased pixels and encodes them as PNG.
 * Image::Paint builds a Shape, which scales the layer to pixels, asks it for bounds, then
 * evaluates its signed distance at each pixel centre inside them. The distance becomes a coverage
 * from 0 to 1 that Blend composites over what is already there, so the order of Paint calls
 * decides what lies on top. Pixels stay as straight-alpha floats until Bytes rounds them to 8 bits
 * for the encoder.
 */
#include "tools/spritegen/Raster.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace spritegen {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct V {
    float x, y;
};
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V a) {
    return std::sqrt(Dot(a, a));
}

// The text's lit cells as boxes in unit coordinates. Each cell grows a little so neighbours overlap
// and no seam shows between them.
struct Box {
    float x0, y0, x1, y1;
};
// A glyph is 5 cells wide and 7 high with one empty column after it, hence 6 cells per character
// and no gap after the last. Height 0.35 gives cells of 0.05, so two characters are 11 cells or
// 0.55 wide, and centred at 0.5 they start at 0.225.
std::vector<Box> TextBoxes(const Layer& l) {
    std::vector<Box> boxes;
    float cell = l.height / 7.0f;
    int n = int(l.text.size());
    float total = cell * float(n * 6 - 1);
    float left = l.center.x - total / 2, top = l.center.y - l.height / 2;
    float grow = cell * 0.1f;
    for (int i = 0; i < n; ++i)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                bool lit = false;
                // A character the font lacks adds no boxes but keeps its space, since x depends on
                // the index alone.
                if (!GlyphCell(l.text[i], col, row, lit) || !lit) continue;
                float x = left + cell * float(i * 6 + col), y = top + cell * float(row);
                boxes.push_back({x - grow, y - grow, x + cell + grow, y + cell + grow});
            }
    return boxes;
}

// Measures to the box shrunk by r, then subtracts r, which rounds the corners; r must not exceed
// either half side. With half sides 10, r = 2 and p 15 right of the centre, q is (7, -8) and the
// result 7 - 2 = 5. Inside the shrunk box the larger, negative part of q is used instead.
float BoxDistance(V p, V c, V half, float r) {
    V q{std::fabs(p.x - c.x) - (half.x - r), std::fabs(p.y - c.y) - (half.y - r)};
    V outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(V p, V a, V b) {
    V e = b - a, w = p - a;
    float ee = Dot(e, e);
    // Clamping t keeps the nearest point on the segment. A segment of zero length gets t = 0 and
    // becomes the distance to a point.
    float t = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
    return Len(w - e * t);
}

// Signed distance in pixels (negative inside) of pixel centre p (pixels), with the layer scaled by sx, sy
// for positions and s for lengths.
struct Shape {
    // A reference, so the Shape must not outlive the layer.
    const Layer& l;
    float sx, sy, s;
    std::vector<V> pts;
    std::vector<Box> boxes;

    // Lengths use the smaller scale so circles and strokes keep their form in a non-square image.
    // At 200x100 positions scale by 200 and 100, but a radius of 0.1 is 10 pixels in both
    // directions.
    Shape(const Layer& layer, float sx_, float sy_) : l(layer), sx(sx_), sy(sy_), s(std::min(sx_, sy_)) {
        for (const Point& p : l.points) pts.push_back({p.x * sx, p.y * sy});
        if (l.kind == Layer::Kind::Text)
            for (Box b : TextBoxes(l)) {
                // Glyph cells keep their square look: scale around the text's centre by s.
                float cx = l.center.x * sx, cy = l.center.y * sy;
                boxes.push_back({cx + (b.x0 - l.center.x) * s, cy + (b.y0 - l.center.y) * s,
                                 cx + (b.x1 - l.center.x) * s, cy + (b.y1 - l.center.y) * s});
            }
    }

    float Distance(V p) const {
        V c{l.center.x * sx, l.center.y * sy};
        switch (l.kind) {
            case Layer::Kind::Circle:
                return Len(p - c) - l.radius * s;
            case Layer::Kind::Ellipse: {
                // An estimate rather than the exact distance, but zero on the edge and right in
                // sign. Both radii must be above 0 as they are divisors; ReadLayer rejects others.
                // For radii of 10 and a point 15 from the centre, k0 = 1.5 and k1 = 0.15, which
                // gives 1.5 * 0.5 / 0.15 = 5.
                float rx = l.rx * s, ry = l.ry * s;
                V q{(p.x - c.x) / rx, (p.y - c.y) / ry};
                float k0 = Len(q);
                V q2{(p.x - c.x) / (rx * rx), (p.y - c.y) / (ry * ry)};
                float k1 = Len(q2);
                // At the exact centre k1 is 0 and the formula would divide by it.
                if (k1 <= 0) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            }
            case Layer::Kind::Rect: {
                // Unlike a circle, a rect stretches with the image: its sides use sx and sy, and
                // just the corner radius uses s.
                V half{l.w * sx / 2, l.h * sy / 2};
                V rc{l.x * sx + half.x, l.y * sy + half.y};
                // Capping the radius at the half sides meets BoxDistance's precondition; a larger
                // one simply gives fully rounded ends.
                float r = std::min({l.radius * s, half.x, half.y});
                return BoxDistance(p, rc, half, r);
            }
            case Layer::Kind::Polygon: {
                // Needs at least one point, as pts[0] is read and n - 1 would wrap; Paint turns
                // away polygons with fewer than 3. The loop keeps the smallest squared distance to
                // an edge and takes one root at the end.
                size_t n = pts.size();
                float d = Dot(p - pts[0], p - pts[0]);
                float sign = 1;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    V e = pts[j] - pts[i], w = p - pts[i];
                    float ee = Dot(e, e);
                    float t = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
                    V b = w - e * t;
                    d = std::min(d, Dot(b, b));
                    // The sign flips for each edge crossed by a horizontal ray from p, so an odd
                    // count means inside. Pairing >= with < makes a corner level with p count
                    // once, not twice.
                    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            }
            case Layer::Kind::Line: {
                float d = 1e9f;
                // Taking the nearest segment and subtracting half the width gives round ends and
                // joins.
                for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
                return d - l.width * s / 2;
            }
            case Layer::Kind::Text: {
                // Without lit cells the distance stays huge, so nothing is covered.
                float d = 1e9f;
                for (const Box& b : boxes) {
                    V half{(b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2};
                    d = std::min(d, BoxDistance(p, {b.x0 + half.x, b.y0 + half.y}, half, 0));
                }
                return d;
            }
        }
        return 1e9f;
    }

    // Pixel bounds the shape can touch, stroke included.
    void Bounds(float pad, float& x0, float& y0, float& x1, float& y1) const {
        V c{l.center.x * sx, l.center.y * sy};
        switch (l.kind) {
            case Layer::Kind::Circle:
                x0 = c.x - l.radius * s;
                x1 = c.x + l.radius * s;
                y0 = c.y - l.radius * s;
                y1 = c.y + l.radius * s;
                break;
            case Layer::Kind::Ellipse:
                x0 = c.x - l.rx * s;
                x1 = c.x + l.rx * s;
                y0 = c.y - l.ry * s;
                y1 = c.y + l.ry * s;
                break;
            case Layer::Kind::Rect:
                x0 = l.x * sx;
                y0 = l.y * sy;
                x1 = (l.x + l.w) * sx;
                y1 = (l.y + l.h) * sy;
                break;
            case Layer::Kind::Polygon:
            case Layer::Kind::Line:
                x0 = y0 = 1e9f;
                x1 = y1 = -1e9f;
                for (V p : pts) {
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
                // A line's width is its body, so half of it belongs in the bounds even when the
                // layer has no stroke colour and Paint passes no stroke padding.
                if (l.kind == Layer::Kind::Line) pad += l.width * s / 2;
                break;
            case Layer::Kind::Text:
                // The limits start inverted so the first box replaces them. If there is none they
                // stay inverted, and Paint's pixel loop runs zero times.
                x0 = y0 = 1e9f;
                x1 = y1 = -1e9f;
                for (const Box& b : boxes) {
                    x0 = std::min(x0, b.x0);
                    y0 = std::min(y0, b.y0);
                    x1 = std::max(x1, b.x1);
                    y1 = std::max(y1, b.y1);
                }
                break;
        }
        x0 -= pad;
        y0 -= pad;
        x1 += pad;
        y1 += pad;
    }
};

}  // namespace

// On failure out is left as it was.
bool ParseColor(std::string_view text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so "#rrggbb" is opaque.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = hi * 16 + lo;
    }
    out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f};
    return true;
}

Image::Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

// Source-over with straight alpha: colours are weighted by their alphas and divided by the
// result's alpha. Half-covering white over opaque black gives a = 0.5, keep = 0.5, outA = 1 and a
// grey of 0.5. The coordinates are not checked here; Paint clamps its loop to the image.
void Image::Blend(int x, int y, const Rgba& c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    Rgba& d = pixels_[size_t(y) * width_ + x];
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    float keep = d.a * (1 - a);
    d.r = (c.r * a + d.r * keep) / outA;
    d.g = (c.g * a + d.g * keep) / outA;
    d.b = (c.b * a + d.b * keep) / outA;
    d.a = outA;
}

void Image::Paint(const Layer& layer) {
    // Distance indexes a polygon's points without checking, so this test must come before the
    // Shape is used.
    if ((layer.kind == Layer::Kind::Polygon && layer.points.size() < 3) ||
        (layer.kind == Layer::Kind::Line && layer.points.size() < 2))
        return;
    Shape shape(layer, float(width_), float(height_));
    float strokePx = layer.hasStroke ? layer.width * shape.s : 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The extra 2 pixels leave room for the soft edge, which reaches half a pixel beyond the
    // shape.
    shape.Bounds(strokePx + 2, x0, y0, x1, y1);
    // Clamped as floats first: a wild coordinate in a recipe must not overflow the int conversion.
    auto clampTo = [](float v, int hi) { return int(std::clamp(v, 0.0f, float(hi))); };
    int ix0 = clampTo(std::floor(x0), width_), iy0 = clampTo(std::floor(y0), height_);
    int ix1 = clampTo(std::ceil(x1), width_), iy1 = clampTo(std::ceil(y1), height_);
    bool text = layer.kind == Layer::Kind::Text, line = layer.kind == Layer::Kind::Line;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float d = shape.Distance({float(x) + 0.5f, float(y) + 0.5f});
            if (line) {
                // A line is its stroke: one pass in the stroke colour (or the fill colour if it has no stroke).
                Blend(x, y, layer.hasStroke ? layer.stroke : layer.fill, std::clamp(0.5f - d, 0.0f, 1.0f));
                continue;
            }
            // The outline reaches a full stroke width outside the glyph and goes down before the
            // fill, so the fill covers its inner part and the letters keep their form.
            if (text && layer.hasStroke) Blend(x, y, layer.stroke, std::clamp(0.5f - (d - strokePx), 0.0f, 1.0f));
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside,
            // and is 0.5 on the edge itself.
            if (layer.hasFill) Blend(x, y, layer.fill, std::clamp(0.5f - d, 0.0f, 1.0f));
            // Drawn over the fill and centred on the edge. A 4 pixel stroke covers fully up to 1.5
            // pixels from the edge and ends at 2.5.
            if (!text && layer.hasStroke)
                Blend(x, y, layer.stroke, std::clamp(0.5f - (std::fabs(d) - strokePx / 2), 0.0f, 1.0f));
        }
}

std::vector<unsigned char> Image::Bytes() const {
    std::vector<unsigned char> out(pixels_.size() * 4);
    auto q = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        unsigned char a = q(p.a);
        // Colour is cleared where alpha rounds to 0, so invisible pixels do not make the bytes
        // differ.
        out[i * 4 + 0] = a ? q(p.r) : 0;
        out[i * 4 + 1] = a ? q(p.g) : 0;
        out[i * 4 + 2] = a ? q(p.b) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

std::vector<unsigned char> Image::EncodePng() const {
    // The qualifier is needed: inside the class the member EncodePng hides the free function.
    return spritegen::EncodePng(width_, height_, Bytes());
}

// rgba must hold width * height * 4 bytes. The encoder's result is not returned separately: if it
// fails without output the vector is empty, which is what the callers test.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<unsigned char>& rgba) {
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            auto* b = static_cast<unsigned char*>(data);
            // Appends, because the encoder may hand over its output in more than one piece.
            v->insert(v->end(), b, b + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

}  // namespace spritegen
