#pragma once
// Text: a string drawn with the game's font. Preferred sizes are measured from the real font so
// layout groups and size fitters fit labels in every language.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// Fraction of the rectangle the anchor sits at (x from the left, y from the bottom).
Vector2 TextAnchorFraction(TextAnchor a);
bool ParseTextAnchor(const std::string& name, TextAnchor& out);

class Shadow;

class Text : public Graphic, public ILayoutElement {
    MAROVA_COMPONENT(Text)
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view s);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);

    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool richText = true;
    bool resizeTextForBestFit = false;  // kept as data; sizes are never changed automatically
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    // Width of the widest line without wrapping; height of the lines wrapped to the current rect
    // width (when wrapping) with the line spacing.
    float PreferredWidth() const;
    float PreferredHeight() const;
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

    // Lines as drawn in the current rectangle (byte ranges of GetText()).
    void GetLines(std::vector<Font::Line>& out) const;
    // The same lines placed by the alignment: where each line's baseline starts, in the
    // rectangle's local space (y up).
    struct PlacedLine {
        std::size_t begin = 0, end = 0;
        float width = 0;
        Vector2 baseline{0};
    };
    void GetPlacedLines(std::vector<Font::Line>& scratch, std::vector<PlacedLine>& out) const;
    // The outline or shadow on this object, if any (the back end draws it under the text).
    Shadow* GetEffect() const;

    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    void Dirty() { measured_ = false; }
    std::string text_;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_;
    mutable bool measured_ = false;
    mutable float width_ = 0;
    mutable float wrapWidth_ = -1;
    mutable float height_ = 0;
    mutable std::vector<Font::Line> lines_;
};

}  // namespace engine
