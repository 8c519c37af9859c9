/*
 * Builds small layout trees and compares the children's screen rectangles with positions worked
 * out by hand. Layout runs either at once through ForceRebuildLayoutImmediate or during
 * world.Frame, and both ways are covered. The y axis points up, so the first child of a column or
 * grid has the largest y. Parents are mostly anchored at the bottom-left corner, which makes their
 * own offsets easy to add.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using LayoutTest = UIFixture;

// Makes a child whose preferred size comes from a LayoutElement. The 10 x 10 it starts with
// differs from the sizes asked for, so a group that fails to size it is noticed.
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
    // With forced expansion off, the children keep their preferred sizes and the spare width stays
    // empty to the right of them.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = AddItem(*this, row, "A", 50, 40);
    RectTransform* b = AddItem(*this, row, "B", 60, 100);  // taller than the room: clamped
    RectTransform* c = AddItem(*this, row, "C", 70, 40);
    // Lays the row out now, so that the rectangles can be read without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);

    // Inner area: x 110..580, y 115..195 (top padding 5, bottom 15).
    ExpectRect(a->WorldRect(), 110, 135, 50, 40);
    // B starts at 110 + 50 + 8 = 168 and C at 168 + 60 + 8 = 236. B asked for a height of 100 but
    // gets the 80 between the paddings, while A and C are centred in it: 115 + (80 - 40) / 2 =
    // 135.
    ExpectRect(b->WorldRect(), 168, 115, 60, 80);
    ExpectRect(c->WorldRect(), 236, 135, 70, 40);
    // The preferred width is 226, the sum of paddings, children and gaps, and does not depend on
    // the row's real width of 500.
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 50 + 8 + 60 + 8 + 70 + 20);

    // A fourth child is placed after the next frame's late update.
    RectTransform* d = AddItem(*this, row, "D", 30, 40);
    world.Frame(1.0f / 60);
    // D follows C at 236 + 70 + 8 = 314, with no explicit rebuild call.
    ExpectRect(d->WorldRect(), 314, 135, 30, 40);
    // Hiding one closes the gap.
    b->GetGameObject()->SetActive(false);
    // Hiding B has to make the row lay itself out again, and C moves to the x that B had.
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
    // The bottom child rests on the padding of 10. The top one begins at 10 + 135 + 10 = 155, so
    // the preferred height of 50 gives way to the expansion.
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
    // The cells start at 1 x 1 and carry no LayoutElement, as the grid gives each one its
    // cellSize.
    for (int i = 0; i < 3; ++i) cells[i] = MakeRect("Cell", grid, {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The first row lies at y = 300 - 6 - 60 = 234 and the second column at x = 4 + 80 + 10 = 94.
    // The third cell wraps to the next row, at 234 - 60 - 5 = 169.
    ExpectRect(cells[0]->WorldRect(), 4, 234, 80, 60);
    ExpectRect(cells[1]->WorldRect(), 94, 234, 80, 60);
    ExpectRect(cells[2]->WorldRect(), 4, 169, 80, 60);
}

// The fitter writes the text's preferred width into its own rectangle during the frame. Changing
// the text is enough for the next frame to fit it again.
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

// The column must set the width of the row before the row places its icon. If the row went first,
// it would align the icon to its old width of 10, and the right place would come a frame late.
TEST_F(LayoutTest, NestedGroupsSettleInOneFrame) {
    Canvas* canvas = MakeCanvas("Hud");
    RectTransform* col = MakeRect("Col", canvas, {0, 0}, {300, 100}, {0, 0}, {0, 0});
    col->GetGameObject()->AddComponent<VerticalLayoutGroup>();  // rows take the full width
    RectTransform* row = MakeRect("Row", col, {0, 0}, {10, 10});
    auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childAlignment = TextAnchor::UpperRight;
    // The icon keeps its own width of 40, which leaves room to see the right alignment: 300 - 40 =
    // 260. Its height is still controlled, so it grows from 40 to the full 100.
    h->childControlWidth = h->childForceExpandWidth = false;
    RectTransform* icon = MakeRect("Icon", row, {0, 0}, {40, 40});
    world.Frame(1.0f / 60);
    ExpectRect(icon->WorldRect(), 260, 0, 40, 100);
    col->SetSizeDelta({500, 100});
    world.Frame(1.0f / 60);
    ExpectRect(icon->WorldRect(), 460, 0, 40, 100);
}

}  // namespace
