#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using LayoutTest = UIFixture;

RectTransform* AddItem(UIFixture& f, RectTransform* parent, const char* name, float prefW, float prefH) {
    RectTransform* rt = f.MakeRect(name, parent, {0, 0}, {10, 10});
    auto* le = rt->GetGameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = prefW;
    le->preferredHeight = prefH;
    return rt;
}

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas("Hud");
    // Bottom-left at (100, 100), 500 x 100 pixels.
    RectTransform* row = MakeRect("Row", canvas, {100, 100}, {500, 100}, {0, 0}, {0, 0});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 20, 5, 15};
    group->spacing = 8;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = AddItem(*this, row, "A", 50, 40);
    RectTransform* b = AddItem(*this, row, "B", 60, 100);  // taller than the room: clamped
    RectTransform* c = AddItem(*this, row, "C", 70, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);

    // Inner area: x 110..580, y 115..195 (top padding 5, bottom 15).
    ExpectRect(a->WorldRect(), 110, 135, 50, 40);
    ExpectRect(b->WorldRect(), 168, 115, 60, 80);
    ExpectRect(c->WorldRect(), 236, 135, 70, 40);
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 50 + 8 + 60 + 8 + 70 + 20);

    // A fourth child is placed after the next frame's late update.
    RectTransform* d = AddItem(*this, row, "D", 30, 40);
    world.Frame(1.0f / 60);
    ExpectRect(d->WorldRect(), 314, 135, 30, 40);
    // Hiding one closes the gap.
    b->GetGameObject()->SetActive(false);
    world.Frame(1.0f / 60);
    ExpectRect(c->WorldRect(), 168, 135, 70, 40);
}

TEST_F(LayoutTest, VerticalGroupExpandsChildrenToFillHeight) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* col = MakeRect("Col", canvas, {0, 0}, {200, 300}, {0, 0}, {0, 0});
    auto* group = col->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 10;
    RectTransform* top = AddItem(*this, col, "Top", 50, 50);
    RectTransform* bottom = AddItem(*this, col, "Bottom", 50, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    // 280 of room less 10 spacing: each child 135 high, full width.
    ExpectRect(top->WorldRect(), 0, 155, 200, 135);
    ExpectRect(bottom->WorldRect(), 0, 10, 200, 135);
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumnCount) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* grid = MakeRect("Grid", canvas, {0, 0}, {300, 300}, {0, 0}, {0, 0});
    auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {80, 60};
    g->spacing = {10, 5};
    g->padding = {4, 0, 6, 0};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    RectTransform* cells[3];
    for (int i = 0; i < 3; ++i) cells[i] = MakeRect("Cell", grid, {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    ExpectRect(cells[0]->WorldRect(), 4, 234, 80, 60);
    ExpectRect(cells[1]->WorldRect(), 94, 234, 80, 60);
    ExpectRect(cells[2]->WorldRect(), 4, 169, 80, 60);
}

TEST_F(LayoutTest, SizeFitterFollowsTextPreferredWidth) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* label = MakeRect("Label", canvas, {0, 0}, {10, 10});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Open");
    auto* fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    world.Frame(1.0f / 60);
    float shortWidth = label->Size().x;
    EXPECT_NEAR(shortWidth, text->PreferredWidth(), 1e-3f);
    text->SetText("Open the first tile");
    world.Frame(1.0f / 60);
    EXPECT_GT(label->Size().x, shortWidth * 2);
}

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
    for (const char* s : {"开", "啟", "H"}) {
        std::size_t i = 0;
        EXPECT_TRUE(font->HasGlyph(Font::NextCodepoint(s, i))) << s;
    }
    // Two lines: height doubles, width is the wider line.
    float oneLine = text->PreferredHeight();
    text->SetText("開啟\n海域海域");
    EXPECT_NEAR(text->PreferredHeight(), 2 * oneLine, 1e-3f);
    EXPECT_NEAR(text->PreferredWidth(), 4 * 32.0f, 1.0f);
}

TEST(TextMeasure, WrapsAtSpacesAndBetweenIdeographs) {
    auto font = Font::Default();
    if (!font->IsLoaded()) GTEST_SKIP() << "font not installed: " << Font::kDefaultPath;
    std::vector<Font::Line> lines;
    std::string s = "aaa bbb ccc";
    float word = font->MeasureWidth("aaa bbb", 20);
    font->WrapLines(s, 20, word + 1, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(s.substr(lines[0].begin, lines[0].end - lines[0].begin), "aaa bbb");
    EXPECT_EQ(s.substr(lines[1].begin, lines[1].end - lines[1].begin), "ccc");
    std::string cjk = "海域海域海";
    font->WrapLines(cjk, 20, 41, lines);  // two ideographs per line
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].width, 40, 0.5f);
    EXPECT_NEAR(lines[2].width, 20, 0.5f);
}

}  // namespace
