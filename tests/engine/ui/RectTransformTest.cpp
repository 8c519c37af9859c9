/*
 * Sets anchors, pivot, position and size on UI rectangles and checks the resulting screen
 * rectangle in pixels, with y counted from the bottom. The table runs on a scaled canvas, where
 * canvas units and pixels differ; the single tests cover nesting, moving through the plain
 * Transform and the way back from a screen point to a local one. The screen is 1280 x 720 unless a
 * test resizes it.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// The input values are in canvas units and the expected rectangle is in pixels. With separate
// anchors, sizeDelta is added to the stretch between them: -100 takes 37.5 pixels off the width of
// 1280 and leaves 1242.5.
struct RectCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta;
    Rect screen;  // expected, pixels
};

// Portrait forms (1080x1920, matching height) on a 1280x720 screen: 0.375 pixels per unit.
using RectTransformTest = UIFixture;

class ScaledCanvasRects : public UIFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ScaledCanvasRects, GiveScreenRect) {
    const RectCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Forms");
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    // A match of 1 uses the height alone: 720 / 1920 = 0.375. The width would give 1280 / 1080,
    // about 1.19.
    canvas->SetMatchWidthOrHeight(1);
    // Stops here if the scale is off, because all expected rectangles in the table are built on
    // it.
    ASSERT_NEAR(canvas->ScaleFactor(), 0.375f, 1e-6f);

    GameObject* go = world.CreateGameObject("Item", canvas->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPos);
    ExpectRect(rt->WorldRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
}

// Top-right inset traced: the right edge is 1280 - 10 * 0.375 = 1276.25 and the width 37.5, so x
// is 1238.75. For the bottom strip the pivot is its top edge, 200 units or 75 pixels up, and a
// height of 37.5 puts the lower edge at 37.5.
INSTANTIATE_TEST_SUITE_P(
    Anchors, ScaledCanvasRects,
    ::testing::Values(
        RectCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}, {37.5f, 18.75f, 75, 37.5f}},
        RectCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {565, 322.5f, 150, 75}},
        RectCase{"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1238.75f, 678.75f, 37.5f, 37.5f}},
        RectCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100},
                 {18.75f, 18.75f, 1242.5f, 682.5f}},
        RectCase{"bottom strip, pivot at top", {0, 0}, {1, 0}, {0.5f, 1}, {0, 200}, {0, 100},
                 {0, 37.5f, 1280, 37.5f}}),
    [](const auto& info) {
        std::string s = info.param.what;
        // Test names may hold only letters, digits and underscores, so spaces, commas and hyphens
        // are replaced. The cast matters because isalnum is undefined for negative char values.
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// The rectangles are read right after each change, with no frame run in between, so a resized
// parent or screen must show up on the next read.
TEST_F(RectTransformTest, NestedRectsFollowParentResizeAndScreenSize) {
    Canvas* canvas = MakeCanvas("Hud");  // constant pixel size: units are pixels
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
    // Child stretched over the right half of the panel.
    GameObject* go = world.CreateGameObject("Half", panel->GetTransform());
    auto* half = go->AddComponent<RectTransform>();
    half->SetAnchors({0.5f, 0}, {1, 1});
    half->SetSizeDelta({0, 0});
    // The panel spans x 440 to 840, so its right half begins at 640. At 800 wide it spans 240 to
    // 1040, and the half still begins at the centre but is 400 wide.
    ExpectRect(half->WorldRect(), 640, 260, 200, 200);

    panel->SetSizeDelta({800, 200});
    ExpectRect(half->WorldRect(), 640, 260, 400, 200);

    Screen::SetSize(1920, 1080);
    // The panel stays centred, now on (960, 540), so the lower edge is 540 - 100 = 440.
    ExpectRect(half->WorldRect(), 960, 440, 400, 200);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Hud");
    // The last argument anchors the knob to the bottom-left corner, which makes its anchored
    // position equal to the screen point.
    RectTransform* knob = MakeRect("Knob", canvas, {0, 0}, {50, 50}, {0, 0});
    knob->GetTransform()->SetPosition({300, 200, 0});  // a finger's screen point
    Vector2 ap = knob->AnchoredPosition();
    EXPECT_NEAR(ap.x, 300, 1e-3f);
    EXPECT_NEAR(ap.y, 200, 1e-3f);
    // The pivot is the centre, so the rectangle begins 25 pixels to the left of the point and 25
    // below it.
    ExpectRect(knob->WorldRect(), 275, 175, 50, 50);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUnderScaledCanvas) {
    Canvas* canvas = MakeCanvas("Hud");
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({640, 360});  // 2 pixels per unit
    RectTransform* box = MakeRect("Box", canvas, {0, 0}, {100, 50});
    Vector2 local;
    // The point is 60 and 20 pixels away from the centre of the box, which at 2 pixels per unit is
    // (30, 10) measured from the pivot.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {700, 380}, nullptr, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    // The box is 100 units or 200 pixels wide, so its right edge is at 640 + 100 = 740, between
    // the two points tested.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {739, 400}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {741, 400}));
}

}  // namespace
