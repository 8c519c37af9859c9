/*
 * Loads font files through stb_truetype and measures, wraps and rasterizes UTF-8 text with them.
 * Load shares one Font per path and face while somebody holds it. A file that cannot be read still
 * gives a usable Font without info_, for which metrics are estimated from the size alone.
 * MeasureWidth and WrapLines step through text with NextCodepoint and add up Advance, so they work
 * in both cases.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/core/Log.h"

// Kept private to this file so the back end may compile its own copy of the library.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

struct Font::Info {
    // Keeps a pointer into Font::data_, so those bytes must stay unmoved for as long as this
    // exists.
    stbtt_fontinfo font;
};

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // Weak pointers let a font be freed once its last user drops it; the next Load then reads the
    // file again.
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    auto key = std::make_pair(path, faceIndex);
    if (auto it = cache.find(key); it != cache.end())
        if (auto live = it->second.lock()) return live;
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    // Opened at the end so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in) {
        std::streamoff size = in.tellg();
        in.seekg(0);
        if (size > 0) {
            f->data_.resize(static_cast<std::size_t>(size));
            if (!in.read(reinterpret_cast<char*>(f->data_.data()), size)) f->data_.clear();
        }
    }
    // Negative for an empty buffer or a face index the file does not have.
    int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), faceIndex);
    if (offset >= 0) {
        auto* info = new Info();
        if (stbtt_InitFont(&info->font, f->data_.data(), offset)) {
            f->info_ = info;
            stbtt_GetFontVMetrics(&info->font, &f->ascent_, &f->descent_, &f->lineGap_);
        } else {
            delete info;
        }
    }
    if (!f->info_) {
        f->data_.clear();
        f->data_.shrink_to_fit();
        Log::Error("Font: cannot read font file " + path + " (face " + std::to_string(faceIndex) +
                   "); text sizes are estimated");
    }
    // Failed fonts are cached too, so the error is not logged again while one is still held.
    cache[key] = f;
    return f;
}

std::shared_ptr<Font> Font::Default() {
    // Held for the life of the program: the CJK file is large and read once.
    static std::shared_ptr<Font> font = Load(kDefaultPath, 0);
    return font;
}

Font::~Font() { delete info_; }

float Font::Scale(float size) const { return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, size) : 1; }

float Font::Ascent(float size) const { return info_ ? ascent_ * Scale(size) : size * 0.88f; }
// Descent is negative, below the baseline. The estimates span one em: size 20 gives 17.6 and -2.4.
float Font::Descent(float size) const { return info_ ? descent_ * Scale(size) : -size * 0.12f; }
float Font::LineHeight(float size) const {
    return info_ ? (ascent_ - descent_ + lineGap_) * Scale(size) : size * 1.2f;
}

bool Font::HasGlyph(std::uint32_t cp) const {
    // Glyph index 0 is the font's missing glyph. Without a font every character counts as present.
    return info_ ? stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) != 0 : true;
}

float Font::Advance(std::uint32_t cp, float size) const {
    if (cp == '\n' || cp == '\r') return 0;
    if (!info_) return cp < 0x80 ? size * 0.5f : size;
    auto it = advanceCache_.find(cp);
    if (it == advanceCache_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(cp), &adv, &lsb);
        // Cached in unscaled font units, so one entry serves every size.
        it = advanceCache_.emplace(cp, adv).first;
    }
    return it->second * Scale(size);
}

// Returns the widest line. Trailing spaces count here, whereas WrapLines drops them.
float Font::MeasureWidth(std::string_view s, float size) const {
    float widest = 0, line = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += Advance(cp, size);
    }
    return std::max(widest, line);
}

int Font::CountLines(std::string_view s) {
    if (s.empty()) return 0;
    // A trailing newline opens another, empty line: "a\n" counts as 2, just as WrapLines returns
    // it.
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

bool Font::IsCjk(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Greedy wrapping into byte ranges of s. With estimated advances at size 10 and maxWidth 20, "ab
// cd" overflows at d (25), ends the first line at the space with width 10, and carries c over,
// giving bytes 0-2 and 3-5, each 10 wide.
void Font::WrapLines(std::string_view s, float size, float maxWidth, std::vector<Line>& out) const {
    out.clear();
    if (s.empty()) return;
    Line cur{0, 0, 0};
    std::size_t breakAt = std::string_view::npos;  // byte index where the line may end
    float widthAtBreak = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        std::uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            cur.end = start;
            out.push_back(cur);
            cur = {i, i, 0};
            breakAt = std::string_view::npos;
            continue;
        }
        float adv = Advance(cp, size);
        bool space = cp == ' ';
        // A line may break before any CJK character. Noted ahead of the overflow test so that this
        // very character can move down.
        if (IsCjk(cp) && start > cur.begin) {
            breakAt = start;
            widthAtBreak = cur.width;
        }
        // The test on start leaves at least one character on each line, even one wider than
        // maxWidth. Spaces never force a wrap; they hang past the edge and are trimmed at the end.
        if (!space && cur.width + adv > maxWidth && start > cur.begin) {
            if (breakAt != std::string_view::npos && breakAt > cur.begin) {
                cur.end = breakAt;
                float rest = cur.width - widthAtBreak;
                out.push_back({cur.begin, breakAt, widthAtBreak});
                std::size_t next = breakAt;
                // Spaces at the break belong to neither line, so their width leaves the remainder
                // as well.
                while (next < start && s[next] == ' ') {
                    ++next;
                    rest -= Advance(' ', size);
                }
                cur = {next, start, std::max(0.0f, rest)};
            } else {
                cur.end = start;
                out.push_back(cur);
                cur = {start, start, 0};
            }
            // The old break now lies on a finished line and must not be used again.
            breakAt = std::string_view::npos;
        }
        if (space) {
            breakAt = start;
            widthAtBreak = cur.width;
        }
        cur.width += adv;
        cur.end = i;
    }
    out.push_back(cur);
    // Trailing spaces do not count towards a line's width.
    for (auto& l : out)
        while (l.end > l.begin && s[l.end - 1] == ' ') {
            --l.end;
            l.width -= Advance(' ', size);
        }
}

bool Font::RasterizeGlyph(std::uint32_t cp, float size, std::vector<std::uint8_t>& pixels, GlyphBitmap& g) const {
    g = {};
    pixels.clear();
    if (!info_) return false;
    float sc = Scale(size);
    int glyph = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, sc, sc, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.xOffset = x0;
    g.yOffset = y0;
    g.advance = Advance(cp, size);
    // Blank glyphs such as a space succeed with no pixels; their advance is already set.
    if (g.width <= 0 || g.height <= 0) return true;
    pixels.resize(static_cast<std::size_t>(g.width) * g.height);
    stbtt_MakeGlyphBitmap(&info_->font, pixels.data(), g.width, g.height, g.width, sc, sc, glyph);
    return true;
}

// Needs i < s.size() and moves at least one byte, so loops over bad text still end. Malformed
// input yields 0xFFFD, and a byte that breaks a sequence is left for the next call.
std::uint32_t Font::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte: for E4 B8 AD extra is 2, the mask 0x0F leaves 4,
    // and the two following bytes make it 0x4E2D.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char cc = byte(i);
        if ((cc & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (cc & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace engine
