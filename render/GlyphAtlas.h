#pragma once
// Glyphs rasterised by the font at the pixel size they are drawn at, packed into 1024x1024
// single-channel pages (read as white with the coverage in alpha). Each (font, character, size) is
// baked once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
}

namespace render {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space, or a missing font)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0, xOffset = 0, yOffset = 0;  // pixels; offsets from the pen, y down
    };
    ~GlyphAtlas();
    const Glyph& Get(const engine::Font& font, std::uint32_t codepoint, int pixelSize);
    unsigned PageTexture(int page) const { return pages_[static_cast<size_t>(page)]; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Key {
        const engine::Font* font;
        std::uint32_t codepoint;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<size_t>(k.size) << 40);
        }
    };
    void NewPage();
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<unsigned> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace render
