// Frame cost of drawing a world of 600 hexagonal tiles on a sea sphere with a small HUD, on the
// machine's GL (the software rasteriser here), offscreen. Each iteration waits for the frame to finish.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/runner/AllocCounter.h"
#include "engine/camera/Camera.h"
#include "engine/mesh/Light.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "render/WorldRenderer.h"

using namespace engine;

namespace {
// Fills the world with what one frame draws: camera, light, sea, tiles and HUD. The caller never
// runs world.Frame, so the scene stays as it is placed here.
void BuildWorld(World& world) {
    GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->backgroundColor = {0.45f, 0.7f, 0.9f, 1};
    camGo->GetTransform()->SetPositionAndRotation({0, 9, -16}, math::Euler(30, 0, 0));
    GameObject* sun = world.CreateGameObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetRotation(math::Euler(50, -30, 0));

    GameObject* sea = world.CreateGameObject("Sea");
    sea->AddComponent<MeshFilter>()->SetPrimitive("Sphere");
    auto* seaRenderer = sea->AddComponent<MeshRenderer>();
    seaRenderer->color = {0.1f, 0.45f, 0.75f, 1};
    seaRenderer->material = "Water";
    // The tiles below are placed 10.1 from the centre to fit this scale, so a change to one needs
    // a change to the other.
    sea->GetTransform()->SetLocalScale(Vector3(20));
    // Tiles spread over the sphere (a Fibonacci lattice), standing on it.
    const int n = 600;
    for (int i = 0; i < n; ++i) {
        // Equal steps in height give equal areas on a sphere. The half step keeps tiles off the
        // poles: y runs from 0.9983 at i = 0 to -0.9983 at i = 599, so the root below stays above
        // zero.
        float y = 1 - (i + 0.5f) * 2.0f / n;
        float r = std::sqrt(1 - y * y);
        // In radians, about 137.5 degrees further round for each tile, so neighbours in height do
        // not line up.
        float phi = i * 2.39996323f;
        Vector3 normal(std::cos(phi) * r, y, std::sin(phi) * r);
        GameObject* tile = world.CreateGameObject("Tile");
        tile->AddComponent<MeshFilter>()->SetPrimitive("HexPrism");
        auto* mr = tile->AddComponent<MeshRenderer>();
        // Red cycles through 0.35, 0.5 and 0.65 as i % 3 goes 0, 1, 2.
        mr->color = {0.35f + 0.3f * (i % 3) / 2.0f, 0.7f, 0.35f, 1};
        // Turns the prism's up axis onto the surface normal, so each tile points away from the
        // centre.
        tile->GetTransform()->SetPositionAndRotation(normal * 10.1f, math::FromToRotation({0, 1, 0}, normal));
        tile->GetTransform()->SetLocalScale({0.55f, 0.3f, 0.55f});
    }
    InstallUI(world);
    GameObject* cgo = world.CreateGameObject("HUD");
    cgo->AddComponent<RectTransform>();
    auto* canvas = cgo->AddComponent<Canvas>();
    const char* labels[] = {"Coins 12345", "金币 12345", "等級 7", "Fishing", "Tasks 3/5"};
    for (int i = 0; i < 5; ++i) {
        GameObject* go = world.CreateGameObject("Label", canvas->GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({260, 48});
        // Labels are 48 high and 56 apart, which leaves a gap of 8: tops at -20, -76, -132, -188
        // and -244.
        rt->SetAnchoredPosition({20, -20.0f - 56.0f * i});
        auto* bg = go->AddComponent<Image>();
        bg->color = {0, 0, 0, 0.4f};
        GameObject* t = world.CreateGameObject("Text", go->GetTransform());
        auto* trt = t->AddComponent<RectTransform>();
        // Anchored to all four corners with no extra size, the text fills its label's background.
        trt->SetAnchors({0, 0}, {1, 1});
        trt->SetSizeDelta({0, 0});
        auto* text = t->AddComponent<Text>();
        text->SetText(labels[i]);
        text->SetFontSize(28);
        text->alignment = TextAnchor::MiddleCenter;
    }
}

void BM_RenderWorld600(benchmark::State& state) {
    // The last argument 0 keeps a driver already chosen in the environment. It must be set before
    // the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    render::Window window;
    render::WindowConfig wc;
    wc.width = w;
    wc.height = h;
    wc.vsync = false;
    std::string err;
    // Declared after the window, so it is destroyed first, while the window still exists.
    render::Renderer renderer;
    if (!window.Open(wc, err) || !renderer.Init({window.IsGles(), ""}, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    World world;
    Screen::SetSize(w, h);
    BuildWorld(world);
    float t = 0;
    for (int i = 0; i < 3; ++i) {  // warm caches: meshes, glyphs, buffers
        renderer.Render(world, w, h, t);
        renderer.Finish();
    }
    // MAROVA_RENDER_SHOT=file.png keeps a picture of the scene.
    if (const char* shot = std::getenv("MAROVA_RENDER_SHOT"); shot && *shot && !window.SaveScreenshot(shot, err))
        state.SkipWithError(err.c_str());
    // Read after the warm-up and the screenshot, so their allocations stay out of the average.
    std::uint64_t allocs = marova::app::AllocationCount();
    for (auto _ : state) {
        t += 1 / 60.0f;
        renderer.Render(world, w, h, t);
        renderer.Finish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(marova::app::AllocationCount() - allocs) / static_cast<double>(state.iterations());
    // Both figures describe the last frame drawn, not an average over the run.
    state.counters["draw_calls"] = renderer.World().LastStats().drawCalls;
    state.counters["tiles_drawn"] = renderer.World().LastStats().objects;
    // The screen size is static and outlives this run, so a fixed size is put back for whatever
    // runs next. The early return above comes before the size is changed.
    Screen::SetSize(1280, 720);
}
// Each pair is width and height, read back through range(0) and range(1). Wall time is used
// because waiting for the frame to finish need not show up as CPU time of this thread.
BENCHMARK(BM_RenderWorld600)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
