#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "render/UIRenderer.h"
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
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    engine::Canvas* canvas = nullptr;
};
bool IsWhite(Rgba c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool NotBlack(Rgba c) { return c.r + c.g + c.b > 60; }
}  // namespace

TEST_F(UIRendererTest, FilledImagesCoverTheirFillAmount) {
    using M = engine::Image::FillMethod;
    struct Case {
        M method;
        int origin;
        float fill;
        int x0, y0, x1, y1;  // the part of the 80x40 rectangle at (40, 20) that must be white
    } cases[] = {
        {M::Horizontal, 0, 0.5f, 40, 20, 80, 60},
        {M::Horizontal, 1, 0.5f, 80, 20, 120, 60},
        {M::Vertical, 0, 0.25f, 40, 20, 120, 30},
        {M::Radial360, 2, 0.25f, 80, 40, 120, 60},  // from the top, clockwise: the top-right quarter
    };
    for (const Case& c : cases) {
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
        EXPECT_GE(CountWhere(c.x0 + 1, c.y0 + 1, c.x1 - 1, c.y1 - 1, IsWhite), (c.x1 - c.x0 - 2) * (c.y1 - c.y0 - 2));
        EXPECT_NEAR(white, inside, inside * 0.06);
        EXPECT_EQ(CountWhere(0, 0, kWidth, kHeight, IsWhite), white);  // nothing outside the rectangle
        world.DestroyImmediate(go);
    }
}

TEST_F(UIRendererTest, CanvasGroupAlphaAndMasksApply) {
    engine::GameObject* panel = MakeRect("Panel", canvas, 0, 0, 80, 90);
    panel->AddComponent<engine::RectMask2D>();
    engine::GameObject* wide = MakeRect("Wide", panel->GetComponent<engine::RectTransform>(), 0, 0, 160, 40);
    wide->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    engine::GameObject* faded = MakeRect("Faded", canvas, 100, 60, 40, 20);
    faded->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(IsWhite(At(40, 20)));
    EXPECT_FALSE(IsWhite(At(120, 20)));  // clipped by the mask at x = 80
    Rgba half = At(120, 70);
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
        EXPECT_EQ(CountWhere(0, 0, kWidth, 15, NotBlack), 0);
    }
    // The outline draws around the glyphs in its own colour.
    auto* outline = go->AddComponent<engine::Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {1, -1};
    Draw();
    EXPECT_GT(CountWhere(0, 20, kWidth, 70, IsRed), 20);
}
