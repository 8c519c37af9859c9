#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/app/render/RenderFixture.h"

using namespace render::test;

namespace {
// A small world (sea sphere, one hex tile) under a form (label, Chinese label, a half-filled bar),
// drawn offscreen, saved as PNG and checked from the file.
class SceneAndFormPngTest : public RenderFixture {
public:
    engine::GameObject* MakeRect(engine::Transform* parent, float x, float y, float w, float h) {
        engine::GameObject* go = world.CreateGameObject("Rect", parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    engine::Text* MakeText(engine::Transform* parent, const char* s, float x, float y) {
        auto* t = MakeRect(parent, x, y, 50, 20)->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(16);
        t->color = {1, 1, 1, 1};
        t->alignment = engine::TextAnchor::MiddleCenter;
        return t;
    }
    // From the saved file, x from the left and y from the bottom as At() counts.
    Rgba Png(int x, int y) const {
        const unsigned char* p = &png[(static_cast<size_t>(pngH - 1 - y) * pngW + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int PngCount(int x0, int y0, int x1, int y1, bool (*pred)(Rgba)) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(Png(x, y));
        return n;
    }

    std::vector<unsigned char> png;
    int pngW = 0, pngH = 0;
};
bool IsWhite(Rgba c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}
bool IsBright(Rgba c) {
    return c.r + c.g + c.b > 360;
}
}  // namespace

TEST_F(SceneAndFormPngTest, SeaTileTextsAndAHalfFilledBarLandInTheFile) {
    engine::Camera* cam = MakeCamera({0.05f, 0.05f, 0.1f, 1});
    auto* sea = MakeMesh("Sphere", {0, 0, 8}, {0.1f, 0.4f, 0.75f, 1}, engine::Vector3(5));
    sea->material = "Water";
    MakeMesh("HexPrism", {-3.2f, 0.6f, 5.5f}, {0.2f, 0.8f, 0.25f, 1}, {0.8f, 0.4f, 0.8f});
    InstallUI(world);
    engine::GameObject* canvasGo = world.CreateGameObject("Form");
    canvasGo->AddComponent<engine::RectTransform>();
    engine::Transform* form = canvasGo->AddComponent<engine::Canvas>()->GetTransform();
    MakeText(form, "Sea", 105, 68);
    MakeText(form, "设置", 105, 2);
    auto* bar = MakeRect(form, 4, 4, 40, 12)->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    Draw();

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "marova-scene-form.png";
    std::string error;
    ASSERT_TRUE(SharedWindow().window.SaveScreenshot(file.string(), error)) << error;
    int n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &pngW, &pngH, &n, 4);
    ASSERT_NE(px, nullptr);
    png.assign(px, px + static_cast<size_t>(pngW) * pngH * 4);
    stbi_image_free(px);
    ASSERT_EQ(pngW, kWidth);
    ASSERT_EQ(pngH, kHeight);

    // The sea's blue at the centre, the tile's green where it stands.
    Rgba centre = Png(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.b, centre.r + 60);
    EXPECT_GT(centre.b, 120);
    engine::Vector3 tileAt = cam->WorldToScreenPoint({-3.2f, 0.6f, 5.5f});
    Rgba tile = Png(static_cast<int>(tileAt.x), static_cast<int>(tileAt.y));
    EXPECT_GT(tile.g, tile.r + 60);
    EXPECT_GT(tile.g, tile.b + 60);
    // The labels put bright glyph pixels in their rectangles; the bar is white over its left half only.
    EXPECT_GT(PngCount(105, 68, 155, 88, IsBright), 25);
    EXPECT_GT(PngCount(105, 2, 155, 22, IsBright), 25);
    EXPECT_GE(PngCount(5, 5, 23, 15, IsWhite), 18 * 10);
    EXPECT_EQ(PngCount(25, 4, 44, 16, IsWhite), 0);
}
