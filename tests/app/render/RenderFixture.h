#pragma once
// One small offscreen window and renderer shared by the render tests (SDL_VIDEODRIVER=offscreen),
// and a world per test with a camera at the origin looking along +z.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"
#include "render/Renderer.h"
#include "render/Window.h"

namespace render::test {

constexpr int kWidth = 160, kHeight = 90;

struct Shared {
    Window window;
    Renderer renderer;
    bool ok = false;
    std::string error;
};

inline Shared& SharedWindow() {
    static Shared* s = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // ctest sets it; direct runs get it too
        auto* sh = new Shared;  // kept to the end of the run: one GL context for every test
        WindowConfig wc;
        wc.width = kWidth;
        wc.height = kHeight;
        wc.vsync = false;
        sh->ok = sh->window.Open(wc, sh->error) && sh->renderer.Init({sh->window.IsGles(), ""}, sh->error);
        return sh;
    }();
    return *s;
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class RenderFixture : public ::testing::Test {
public:
    void SetUp() override {
        Shared& s = SharedWindow();
        ASSERT_TRUE(s.ok) << s.error;
        engine::Screen::SetSize(kWidth, kHeight);
        world.MakeCurrent();
    }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    engine::Camera* MakeCamera(engine::Color background = {0, 0, 1, 1}) {
        engine::GameObject* go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    engine::MeshRenderer* MakeMesh(const char* primitive, engine::Vector3 pos, engine::Color color,
                                   engine::Vector3 scale = engine::Vector3(1), bool transparent = false) {
        engine::GameObject* go = world.CreateGameObject(primitive);
        go->GetTransform()->SetPosition(pos);
        go->GetTransform()->SetLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(primitive);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->color = color;
        mr->transparent = transparent;
        return mr;
    }
    // Draws one frame and reads it back.
    void Draw() {
        Shared& s = SharedWindow();
        s.renderer.Render(world, s.window.DrawableWidth(), s.window.DrawableHeight(), 0.0f);
        s.window.ReadPixels(pixels);
    }
    // x from the left, y from the bottom.
    Rgba At(int x, int y) const {
        const int w = SharedWindow().window.DrawableWidth();
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int CountWhere(int x0, int y0, int x1, int y1, bool (*pred)(Rgba)) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y));
        return n;
    }

    engine::World world;
    std::vector<unsigned char> pixels;
};

inline bool IsRed(Rgba c) {
    return c.r > 100 && c.g < 40 && c.b < 40;
}
inline bool IsBackgroundBlue(Rgba c) {
    return c.r < 10 && c.g < 10 && c.b > 245;
}

}  // namespace render::test
