// Painting flat vector shapes into an RGBA image: each shape is a signed distance in pixels, so one
// evaluation per pixel gives a smooth edge at any icon size. PNG bytes depend only on the shapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spritegen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// "#rrggbb" or "#rrggbbaa".
bool ParseColor(std::string_view text, Rgba& out);

struct Point {
    float x = 0, y = 0;
};

// One drawn shape. Coordinates are in the unit box (0,0 top left, 1,1 bottom right) and scaled to the
// image when painted. `stroke` is centred on the edge; for text it is an outline around the glyphs.
struct Layer {
    enum class Kind { Circle, Ellipse, Rect, Polygon, Line, Text };
    Kind kind = Kind::Circle;
    Point center;                      // circle, ellipse, text
    float radius = 0;                  // circle; corner radius of rect
    float rx = 0, ry = 0;              // ellipse
    float x = 0, y = 0, w = 0, h = 0;  // rect
    std::vector<Point> points;         // polygon, line
    std::string text;                  // text
    float height = 0;                  // text cap height
    bool hasFill = false, hasStroke = false;
    Rgba fill, stroke;
    float width = 0;  // stroke width (line: its thickness)
};

class Image {
public:
    Image(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Paint(const Layer& layer);
    Rgba Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    // 8-bit straight-alpha RGBA rows, top row first.
    std::vector<unsigned char> Bytes() const;
    std::vector<unsigned char> EncodePng() const;

private:
    void Cover(int x0, int y0, int x1, int y1, const Layer& layer, float scale, bool strokePass);
    void Blend(int x, int y, const Rgba& c, float coverage);

    int width_, height_;
    std::vector<Rgba> pixels_;
};

// PNG bytes of 8-bit RGBA rows (top row first).
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<unsigned char>& rgba);

// Glyph cells of the built-in 5x7 font: true for a lit cell; false for a character it lacks.
bool GlyphCell(char c, int column, int row, bool& lit);

}  // namespace spritegen
