/*
 * Fills one scene with solid meshes, see-through water, particles, a line and a canvas with an
 * image and mixed text, so that a frame passes through many kinds of drawing. A few warm-up frames
 * come first, then the heap allocation counter is compared before and after five more.
 */
#include <gtest/gtest.h>

#include "app/runner/AllocCounter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;

// Once meshes, glyphs and buffers are in place, drawing a frame takes nothing from the heap.
TEST_F(RenderFixture, RepeatedFramesAllocateNothing) {
    MakeCamera();
    // Boxes and prisms alternate along x from -3 to 2.7.
    for (int i = 0; i < 20; ++i) MakeMesh(i % 2 ? "HexPrism" : "Box", {i * 0.3f - 3, 0, 6}, {1, 0, 0, 1});
    MakeMesh("Sphere", {0, 0, 8}, {0, 0.5f, 1, 0.5f}, engine::Vector3(3), true)->material = "Water";
    engine::GameObject* fx = world.CreateGameObject("fx");
    fx->GetTransform()->SetPosition({0, 0, 5});
    fx->AddComponent<engine::ParticleSystem>()->Emit(50);
    auto* line = world.CreateGameObject("line")->AddComponent<engine::LineRenderer>();
    line->positions = {{0, 0, 4}, {1, 1, 4}, {2, 0, 4}};
    InstallUI(world);
    engine::GameObject* cgo = world.CreateGameObject("Canvas");
    cgo->AddComponent<engine::RectTransform>();
    cgo->AddComponent<engine::Canvas>();
    engine::GameObject* label = world.CreateGameObject("Label", cgo->GetTransform());
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 40});
    label->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    engine::GameObject* tgo = world.CreateGameObject("Text", label->GetTransform());
    tgo->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 40});
    tgo->AddComponent<engine::Text>()->SetText("Hello 你好");
    // The first frames may allocate while meshes, glyphs and buffers are set up, so they stay
    // outside the measurement.
    for (int i = 0; i < 3; ++i) Draw();
    Shared& s = SharedWindow();
    std::uint64_t before = marova::app::AllocationCount();
    // Calls the renderer directly instead of Draw, which keeps the pixel read-back out of the
    // count. The time runs from 0 to 0.4, so the frames are not all drawn at the same moment.
    for (int i = 0; i < 5; ++i) s.renderer.Render(world, s.window.DrawableWidth(), s.window.DrawableHeight(), i * 0.1f);
    EXPECT_EQ(marova::app::AllocationCount() - before, 0u);
}
