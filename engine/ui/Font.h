#pragma once
// Font: a TrueType/OpenType font file loaded once and shared, measuring UTF-8 text at a pixel
// size (the size maps to the em square) and rasterising glyphs for the back end's atlas. When the
// file cannot be read, measurements fall back to a fixed-width estimate (half the size for ASCII,
// the full size for other characters) after one error line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    // The game's font: Latin, Simplified and Traditional Chinese.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

    // Shared instance per (path, face); never null (a missing file gives the estimating font).
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsLoaded() const { return info_ != nullptr; }
    const std::string& Path() const { return path_; }

    float Ascent(float size) const;
    float Descent(float size) const;  // negative, below the baseline
    float LineHeight(float size) const;
    float Advance(std::uint32_t codepoint, float size) const;
    bool HasGlyph(std::uint32_t codepoint) const;
    // Width of the widest line ("\n" breaks lines), and the number of lines.
    float MeasureWidth(std::string_view utf8, float size) const;
    static int CountLines(std::string_view utf8);

    // Greedy word wrap: breaks at spaces, before and after CJK characters, and inside a word that
    // alone is wider than maxWidth. Lines hold byte ranges of utf8.
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0;
    };
    void WrapLines(std::string_view utf8, float size, float maxWidth, std::vector<Line>& out) const;

    // 8-bit coverage of one glyph at a pixel size; offsets from the pen position, y down.
    struct GlyphBitmap {
        int width = 0, height = 0, xOffset = 0, yOffset = 0;
        float advance = 0;
    };
    bool RasterizeGlyph(std::uint32_t codepoint, float size, std::vector<std::uint8_t>& pixels, GlyphBitmap& out) const;

    // Decodes the UTF-8 sequence at i and advances i; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view s, std::size_t& i);
    static bool IsCjk(std::uint32_t cp);

private:
    Font() = default;
    float Scale(float size) const;
    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    Info* info_ = nullptr;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<std::uint32_t, int> advanceCache_;  // font units
};

}  // namespace engine
