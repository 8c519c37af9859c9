/*
 * Measures, wraps and places a string using its font. Changing the text, font, size or spacing
 * marks the measurements stale; PreferredWidth then measures again and also invalidates the
 * wrapped height that PreferredHeight keeps. GetLines and GetPlacedLines bypass that cache and
 * wrap on each call, so they follow the current rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Must stay in the order of TextAnchor, because ParseTextAnchor casts the index to the enum.
const char* kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

Vector2 TextAnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    // Relies on the enum running row by row, three to a row: MiddleRight is 5, so x is 2 * 0.5 = 1
    // and y is 1 - 1 * 0.5 = 0.5.
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

bool ParseTextAnchor(const std::string& name, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    // An unknown name leaves out untouched, so Read keeps the previous alignment after logging the
    // error.
    return false;
}

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string_view s) {
    if (s == text_) return;
    text_.assign(s);
    Dirty();
}

void Text::SetFontSize(int size) {
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    Dirty();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    font_ = f ? std::move(f) : Font::Default();
    Dirty();
}

void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    Dirty();
}

float Text::PreferredWidth() const {
    if (!measured_) {
        width_ = font_->MeasureWidth(text_, static_cast<float>(fontSize_));
        // Forces PreferredHeight to wrap again, since its lines belong to the old text, font or
        // size.
        wrapWidth_ = -1;
        measured_ = true;
    }
    return width_;
}

void Text::GetLines(std::vector<Font::Line>& out) const {
    float size = static_cast<float>(fontSize_);
    RectTransform* rt = GetRectTransform();
    // The huge width stands for no limit, used when overflow is allowed or there is no rectangle.
    float maxWidth = horizontalOverflow == HorizontalOverflow::Wrap && rt ? rt->Size().x : 1e30f;
    font_->WrapLines(text_, size, maxWidth, out);
}

void Text::GetPlacedLines(std::vector<Font::Line>& scratch, std::vector<PlacedLine>& out) const {
    out.clear();
    GetLines(scratch);
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    float size = static_cast<float>(fontSize_);
    // A font line height of 20 with spacing 1.5 gives 30; the extra 10 is split evenly above and
    // below each line.
    float lineHeight = font_->LineHeight(size) * lineSpacing_;
    float total = lineHeight * static_cast<float>(scratch.size());
    Vector2 frac = TextAnchorFraction(alignment);
    // Height 100 with 40 of text puts the top at 100, 70 or 40 above the bottom edge for upper,
    // middle and lower. Middle text of 140 starts at 120, so it spills 20 past both edges.
    float top = r.y + r.height - (r.height - total) * (1 - frac.y);
    // The font's own line gap sits below the descender, so a line's baseline is one ascent down.
    float y = top - font_->Ascent(size) - (lineHeight - font_->LineHeight(size)) * 0.5f;
    for (const Font::Line& l : scratch) {
        // A line of 40 in a width of 100 starts 0, 30 or 60 from the left edge for left, centre
        // and right.
        out.push_back({l.begin, l.end, l.width, {r.x + (r.width - l.width) * frac.x, y}});
        y -= lineHeight;
    }
}

float Text::PreferredHeight() const {
    // Called for its side effect: after a change it resets wrapWidth_, without which the
    // comparison below could keep a stale height.
    PreferredWidth();
    RectTransform* rt = GetRectTransform();
    float maxWidth = horizontalOverflow == HorizontalOverflow::Wrap && rt ? rt->Size().x : 1e30f;
    // A resized rectangle changes the wrapping without marking the text stale, so the width used
    // last time is compared here.
    if (maxWidth != wrapWidth_) {
        font_->WrapLines(text_, static_cast<float>(fontSize_), maxWidth, lines_);
        wrapWidth_ = maxWidth;
        height_ = static_cast<float>(lines_.size()) * font_->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
    }
    return height_;
}

Shadow* Text::GetEffect() const { return GetComponent<Shadow>(); }

void Text::Read(const json::Value& v, LoadContext& ctx) {
    Graphic::Read(v, ctx);
    SetText(json::GetString(v, "text", text_));
    SetFontSize(json::GetInt(v, "fontSize", fontSize_));
    SetLineSpacing(json::GetFloat(v, "lineSpacing", lineSpacing_));
    std::string fontPath = json::GetString(v, "font");
    // Without a font path the current font stays, and fontFace is not read.
    if (!fontPath.empty()) SetFont(Font::Load(fontPath, json::GetInt(v, "fontFace", 0)));
    std::string a = json::GetString(v, "alignment");
    if (!a.empty() && !ParseTextAnchor(a, alignment))
        Log::Error(ctx.SourceName() + ": Text alignment '" + a + "' is not one of UpperLeft..LowerRight");
    std::string style = json::GetString(v, "fontStyle");
    if (style == "Bold") fontStyle = FontStyle::Bold;
    else if (style == "Italic") fontStyle = FontStyle::Italic;
    else if (style == "BoldAndItalic") fontStyle = FontStyle::BoldAndItalic;
    if (json::GetString(v, "horizontalOverflow") == "Overflow") horizontalOverflow = HorizontalOverflow::Overflow;
    if (json::GetString(v, "verticalOverflow") == "Overflow") verticalOverflow = VerticalOverflow::Overflow;
    richText = json::GetBool(v, "richText", richText);
    resizeTextForBestFit = json::GetBool(v, "resizeTextForBestFit", resizeTextForBestFit);
}

}  // namespace engine
