/*
 * Measures text, breaks it into lines and checks where text and images end up inside their
 * rectangles. The measuring tests ask the default font directly or through a Text, and are skipped
 * if it is not installed. The last test reads the placed lines and the drawing rectangle in the
 * local space of one label, with the pivot as origin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using GraphicTest = UIFixture;

TEST(TextMeasure, PreferredWidthGrowsAndHandlesChinese) {
    auto font = Font::Default();
    if (!font->IsLoaded()) GTEST_SKIP() << "font not installed: " << Font::kDefaultPath;
    World world;
    GameObject* go = world.CreateGameObject("Label");
    go->AddComponent<RectTransform>()->SetSizeDelta({1000, 100});
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(32);
    text->SetText("Hi");
    float hi = text->PreferredWidth();
    text->SetText("Hi there");
    float longer = text->PreferredWidth();
    EXPECT_GT(hi, 0);
    EXPECT_GT(longer, hi * 2);
    // Ideographs are a full em wide; the Latin letters above are narrower.
    text->SetText("开启海域");  // Simplified
    EXPECT_NEAR(text->PreferredWidth(), 4 * 32.0f, 1.0f);
    text->SetText("開啟海域");  // Traditional
    EXPECT_NEAR(text->PreferredWidth(), 4 * 32.0f, 1.0f);
    // Equal widths alone would not prove that the characters exist, so one Simplified, one
    // Traditional and one Latin glyph are looked up by code point.
    for (const char* s : {"开", "啟", "H"}) {
        std::size_t i = 0;
        EXPECT_TRUE(font->HasGlyph(Font::NextCodepoint(s, i))) << s;
    }
    // Two lines: height doubles, width is the wider line.
    float oneLine = text->PreferredHeight();
    // The first line has two ideographs and the second four, so the width is 4 * 32 = 128 and not
    // the sum of both.
    text->SetText("開啟\n海域海域");
    EXPECT_NEAR(text->PreferredHeight(), 2 * oneLine, 1e-3f);
    EXPECT_NEAR(text->PreferredWidth(), 4 * 32.0f, 1.0f);
}

TEST(TextMeasure, WrapsAtSpacesAndBetweenIdeographs) {
    auto font = Font::Default();
    if (!font->IsLoaded()) GTEST_SKIP() << "font not installed: " << Font::kDefaultPath;
    std::vector<Font::Line> lines;
    std::string s = "aaa bbb ccc";
    // The limit is the width of two words plus 1 to spare, so the third word has to wrap. The
    // space at the break belongs to neither line, as the substrings show.
    float word = font->MeasureWidth("aaa bbb", 20);
    font->WrapLines(s, 20, word + 1, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(s.substr(lines[0].begin, lines[0].end - lines[0].begin), "aaa bbb");
    EXPECT_EQ(s.substr(lines[1].begin, lines[1].end - lines[1].begin), "ccc");
    std::string cjk = "海域海域海";
    // At size 20 two ideographs take 40 of the 41 allowed, so five of them give lines of 40, 40
    // and 20. The vector still holds the lines of the first call, which WrapLines must replace for
    // the count to be 3.
    font->WrapLines(cjk, 20, 41, lines);  // two ideographs per line
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].width, 40, 0.5f);
    EXPECT_NEAR(lines[2].width, 20, 0.5f);
}


TEST_F(GraphicTest, TextLinesFollowAlignmentAndImagesKeepAspect) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* label = MakeRect("Label", canvas, {0, 0}, {400, 200});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("Go");
    std::vector<Font::Line> scratch;
    std::vector<Text::PlacedLine> lines;
    text->alignment = TextAnchor::MiddleCenter;
    text->GetPlacedLines(scratch, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].baseline.x, -lines[0].width / 2, 1e-3f);  // centred on the pivot
    auto font = text->GetFont();
    // The baseline lies below the top of the line by the ascent. For one centred line, that top is
    // half a line height above the pivot.
    float lineTop = lines[0].baseline.y + font->Ascent(30);
    EXPECT_NEAR(lineTop, font->LineHeight(30) / 2, 1e-3f);
    // The label is 400 x 200 around its pivot, so its right edge is at 200 and its top at 100.
    text->alignment = TextAnchor::UpperRight;
    text->GetPlacedLines(scratch, lines);
    EXPECT_NEAR(lines[0].baseline.x + lines[0].width, 200, 1e-3f);
    EXPECT_NEAR(lines[0].baseline.y + font->Ascent(30), 100, 1e-3f);

    // A 2:1 sprite in a square keeps its shape, centred.
    auto* image = label->GetGameObject()->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 64, 32};
    image->SetSprite(sprite);
    label->SetSizeDelta({100, 100});
    image->preserveAspect = true;
    // 64 x 32 is scaled to the full width of 100, which gives a height of 50 and a lower edge at
    // -25.
    ExpectRect(image->DrawingRect(), -50, -25, 100, 50);
    // Native size resizes the rectangle itself to the sprite's 64 x 32, replacing the 100 x 100
    // set above.
    image->SetNativeSize();
    EXPECT_EQ(label->SizeDelta(), Vector2(64, 32));
}

}  // namespace
