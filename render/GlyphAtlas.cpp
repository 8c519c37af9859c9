/*
 * Rasterises glyphs on first request and packs them into texture pages row by row, left to right
 * and top to bottom. Get looks in the map first, and on a miss bakes the glyph, uploads it at the
 * pen and stores its page and texture coordinates. The pen belongs to the newest page; NewPage
 * resets it, so earlier pages are not filled further. Calls that bake need a current GL context.
 */
#include "render/GlyphAtlas.h"

#include "engine/ui/Font.h"
#include "render/GL.h"

namespace render {

GlyphAtlas::~GlyphAtlas() {
    if (GLLoaded() && !pages_.empty()) gl.DeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

void GlyphAtlas::NewPage() {
    unsigned id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    // Zeroed texels keep the one-pixel gaps between glyphs transparent under linear filtering.
    std::vector<std::uint8_t> zero(static_cast<size_t>(kPageSize) * kPageSize, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as alpha over white, so glyphs and images share one shader.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    pages_.push_back(id);
    penX_ = penY_ = rowHeight_ = 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const engine::Font& font, std::uint32_t cp, int size) {
    Key key{&font, cp, size};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // A glyph that fails to rasterise, is empty or is too large is stored with page -1, so it
    // isn't tried again.
    Glyph g;
    engine::Font::GlyphBitmap bm;
    if (font.RasterizeGlyph(cp, static_cast<float>(size), scratch_, bm) && bm.width > 0 && bm.height > 0 &&
        bm.width < kPageSize - 2 && bm.height < kPageSize - 2) {
        if (pages_.empty()) NewPage();
        // The extra 1 is the gap: at penX_ 1000 a 30 pixel glyph needs 1031 > 1024 and starts a
        // new row below the tallest glyph of this one.
        if (penX_ + bm.width + 1 > kPageSize) {
            penX_ = 0;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + bm.height + 1 > kPageSize) NewPage();
        gl.BindTexture(GL_TEXTURE_2D, pages_.back());
        // Rows in scratch_ are tightly packed; the default alignment of 4 would skew widths such
        // as 5.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Bitmap rows run top-down; the page keeps them so and flips v instead.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE,
                         scratch_.data());
        g.page = static_cast<int>(pages_.size()) - 1;
        const float inv = 1.0f / kPageSize;
        g.u0 = penX_ * inv;
        g.u1 = (penX_ + bm.width) * inv;
        g.v0 = (penY_ + bm.height) * inv;  // bottom of the glyph
        g.v1 = penY_ * inv;                // top
        g.width = bm.width;
        g.height = bm.height;
        g.xOffset = bm.xOffset;
        g.yOffset = bm.yOffset;
        penX_ += bm.width + 1;
        rowHeight_ = std::max(rowHeight_, bm.height);
    }
    // References into the map survive later insertions, so callers may hold several glyphs at
    // once.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace render
