/*
 * Draws canvases into the small shared window and counts pixels by colour to check fills, masks,
 * fading, text and sprites. Each test places rectangles in screen pixels, so the expected areas
 * can be worked out by hand and compared with the read-back, whose rows also count from the
 * bottom. No camera is made, and the checks rely on a black background behind the UI.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "render/TextureCache.h"
#include "render/UIRenderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tests/app/render/RenderFixture.h"

using namespace render::test;
using engine::Vector2;

namespace {
class UIRendererTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        InstallUI(world);
        engine::GameObject* go = world.CreateGameObject("Canvas");
        go->AddComponent<engine::RectTransform>();
        canvas = go->AddComponent<engine::Canvas>();
    }
    // A rectangle of the given size with its bottom-left corner at (x, y) in screen pixels.
    engine::GameObject* MakeRect(const char* name, engine::Component* parent, float x, float y, float w, float h) {
        engine::GameObject* go = world.CreateGameObject(name, parent->GetTransform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot both at the lower-left corner, the anchored position is the
        // rectangle's own corner and the size delta is its full size.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    engine::Canvas* canvas = nullptr;
};
bool IsWhite(Rgba c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}
bool NotBlack(Rgba c) {
    return c.r + c.g + c.b > 60;
}
}  // namespace

TEST_F(UIRendererTest, FilledImagesCoverTheirFillAmount) {
    using M = engine::Image::FillMethod;
    struct Case {
        M method;
        int origin;
        float fill;
        // The upper bounds are exclusive. A vertical fill of 0.25 covers 10 of the 40 rows, so 20
        // to 30; a horizontal half from origin 1 starts at the right, so 80 to 120.
        int x0, y0, x1, y1;  // the part of the 80x40 rectangle at (40, 20) that must be white
    } cases[] = {
        {M::Horizontal, 0, 0.5f, 40, 20, 80, 60},
        {M::Horizontal, 1, 0.5f, 80, 20, 120, 60},
        {M::Vertical, 0, 0.25f, 40, 20, 120, 30},
        {M::Radial360, 2, 0.25f, 80, 40, 120, 60},  // from the top, clockwise: the top-right quarter
    };
    for (const Case& c : cases) {
        // Labels a failure with method and origin in one number, the origin being the last digit.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        engine::GameObject* go = MakeRect("Bar", canvas, 40, 20, 80, 40);
        auto* img = go->AddComponent<engine::Image>();
        img->type = engine::Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.fill);
        Draw();
        int inside = (c.x1 - c.x0) * (c.y1 - c.y0);
        int white = CountWhere(40, 20, 120, 60, IsWhite);
        // The expected part must be solid white apart from a one-pixel rim where edges may be
        // blended: for the first case, 38 x 38 = 1444 pixels.
        EXPECT_GE(CountWhere(c.x0 + 1, c.y0 + 1, c.x1 - 1, c.y1 - 1, IsWhite), (c.x1 - c.x0 - 2) * (c.y1 - c.y0 - 2));
        // The total may be off by 6 percent: 96 pixels for a 1600-pixel half, 48 for the 800-pixel
        // quarter.
        EXPECT_NEAR(white, inside, inside * 0.06);
        EXPECT_EQ(CountWhere(0, 0, kWidth, kHeight, IsWhite), white);  // nothing outside the rectangle
        // Removed at once, or this bar would still be drawn under the next case and add to its
        // white count.
        world.DestroyImmediate(go);
    }
}

TEST_F(UIRendererTest, CanvasGroupAlphaAndMasksApply) {
    engine::GameObject* panel = MakeRect("Panel", canvas, 0, 0, 80, 90);
    panel->AddComponent<engine::RectMask2D>();
    // Twice as wide as its masked parent, so the part from x = 80 on shows only if clipping fails.
    engine::GameObject* wide = MakeRect("Wide", panel->GetComponent<engine::RectTransform>(), 0, 0, 160, 40);
    wide->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    engine::GameObject* faded = MakeRect("Faded", canvas, 100, 60, 40, 20);
    faded->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(IsWhite(At(40, 20)));
    EXPECT_FALSE(IsWhite(At(120, 20)));  // clipped by the mask at x = 80
    Rgba half = At(120, 70);
    // White at half alpha over black is about 128 in each channel.
    EXPECT_NEAR(half.r, 128, 12);
}

TEST_F(UIRendererTest, LatinAndChineseTextsDrawGlyphs) {
    engine::GameObject* go = MakeRect("Label", canvas, 0, 20, 160, 50);
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(18);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    struct Case {
        const char* s;
        int minPixels;
    } cases[] = {{"Hello 你好 妳好", 150}, {"你好", 60}, {"妳好", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        text->SetText(c.s);
        Draw();
        EXPECT_GT(CountWhere(0, 20, kWidth, 70, NotBlack), c.minPixels);
        // The strip stops 5 rows below the label's lower edge, leaving a small margin before stray
        // pixels count as an error.
        EXPECT_EQ(CountWhere(0, 0, kWidth, 15, NotBlack), 0);
    }
    // The outline draws around the glyphs in its own colour.
    auto* outline = go->AddComponent<engine::Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {1, -1};
    Draw();
    // The glyphs are white and fail the red test, so these pixels can only come from the outline.
    EXPECT_GT(CountWhere(0, 20, kWidth, 70, IsRed), 20);
}

// Sprites are regions of their texture (rows counted from the bottom); sliced ones keep their
// border at its pixel width while the middle stretches.
TEST_F(UIRendererTest, SpritesShowTheirRegionAndSlicedBordersKeepTheirWidth) {
    const std::string dir = testing::TempDir();
    // 8x8: a 2-pixel red frame around white; the top-right 2x2 corner is green.
    unsigned char px[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* p = &px[(y * 8 + x) * 4];  // PNG rows run top-down
            bool frame = x < 2 || y < 2 || x > 5 || y > 5;
            bool topRight = x > 5 && y < 2;
            p[0] = topRight ? 0 : 255;
            p[1] = topRight ? 255 : (frame ? 0 : 255);
            p[2] = topRight ? 0 : (frame ? 0 : 255);
            p[3] = 255;
        }
    ASSERT_TRUE(stbi_write_png((dir + "/frame.png").c_str(), 8, 8, 4, px, 8 * 4));
    // The texture root belongs to the renderer shared by the tests, so it is set back at the end.
    SharedWindow().renderer.Textures().SetRoot(dir);

    auto corner = std::make_shared<engine::Sprite>();
    corner->texture = "frame.png";
    // Sprite rows count from the bottom, so rows 6 and 7 are the file's top two rows, where the
    // green corner lies.
    corner->rect = {6, 6, 2, 2};
    MakeRect("Corner", canvas, 0, 0, 20, 20)->AddComponent<engine::Image>()->SetSprite(corner);

    auto framed = std::make_shared<engine::Sprite>();
    framed->texture = "frame.png";
    framed->rect = {0, 0, 8, 8};
    framed->border = {2, 2, 2, 2};
    auto* sliced = MakeRect("Panel", canvas, 40, 20, 100, 60)->AddComponent<engine::Image>();
    sliced->SetSprite(framed);
    sliced->type = engine::Image::Type::Sliced;
    Draw();
    auto green = [](Rgba c) { return c.g > 200 && c.r < 40; };
    // The 2x2 region is stretched to 20 x 20 = 400 pixels; filtering across its border would mix
    // in the frame and lower the count.
    EXPECT_EQ(CountWhere(0, 0, 20, 20, green), 400);  // nothing of the red next to the region
    EXPECT_TRUE(IsRed(At(40, 50)));                   // the left border, 2 pixels wide
    // The panel spans x 40 to 140, so its borders are columns 40-41 and 138-139. Plain stretching
    // would make each 2/8 of 100 = 25 pixels wide, and columns 43 and 136 would be red.
    EXPECT_FALSE(IsRed(At(43, 50)));
    EXPECT_TRUE(IsWhite(At(90, 50)));  // the stretched middle
    EXPECT_TRUE(IsRed(At(139, 50)));
    EXPECT_FALSE(IsRed(At(136, 50)));
    SharedWindow().renderer.Textures().SetRoot("");
}
