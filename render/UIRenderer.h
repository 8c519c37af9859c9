#pragma once
// Draws the UI toolkit's canvases from UIDrawList: images (plain colour or sprite; simple, sliced,
// filled horizontal / vertical / radial), texts through the glyph atlas with their shadow or
// outline, canvas-group alpha, and masks as scissor rectangles. Screen-space canvases are in screen
// pixels (origin bottom-left); world-space canvases go through the main camera.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "render/GlyphAtlas.h"
#include "render/ShaderProgram.h"

namespace engine {
class World;
class Image;
}  // namespace engine

namespace render {

class TextureCache;

class UIRenderer {
public:
    ~UIRenderer();
    bool Init(bool gles, TextureCache& textures, std::string& error);
    void Draw(engine::World& world, int drawableWidth, int drawableHeight);

    int LastQuadCount() const { return static_cast<int>(vertices_.size() / 6); }
    int LastBatchCount() const { return static_cast<int>(batches_.size()); }
    const GlyphAtlas& Atlas() const { return atlas_; }

private:
    struct Vertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        bool worldSpace;
        bool clipped;
        engine::Rect clip;
        size_t first, count;
    };
    // Maps the graphic's local rectangle onto the item's corners.
    struct Frame {
        engine::Rect local;
        engine::Vector3 origin, ax, ay;  // origin at local.x,y; ax per local unit of x, ay of y
        engine::Vector3 At(float x, float y) const { return origin + ax * (x - local.x) + ay * (y - local.y); }
    };
    void Begin(unsigned texture, const engine::UIDrawItem& item);
    void Quad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              engine::Color c);
    void Tri(const Frame& f, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Rect& uvRect,
             const engine::Rect& area, engine::Color col);
    void DrawImage(const engine::UIDrawItem& item, engine::Image& image, const Frame& f);
    void DrawText(const engine::UIDrawItem& item, engine::Text& text, const Frame& f);
    void TextRun(const Frame& f, const engine::Font& font, const std::string& s, float fontSize, int pixelSize,
                 engine::Vector2 offset, engine::Color c, const engine::UIDrawItem& item);

    TextureCache* textures_ = nullptr;
    ShaderProgram program_;
    GlyphAtlas atlas_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<engine::UIDrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<engine::Font::Line> lineScratch_;
    std::vector<engine::Text::PlacedLine> placed_;
};

}  // namespace render
