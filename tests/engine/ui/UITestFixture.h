/*
 * Gives UI tests a fresh world with the UI systems on a 1280 by 720 screen, with helpers that
 * build canvases and rectangles and compare the results. The screen size lives outside the world,
 * so it is set before each test and put back afterwards. A derived fixture that overrides SetUp
 * must call this one before it uses events, which is null until then.
 */
#pragma once
// Small UI scenes built in code: a world with the UI systems, canvases and rectangles.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIModule.h"

namespace engine::uitest {

class UIFixture : public ::testing::Test {
public:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        InstallUI(world);
        events = world.GetSystem<EventSystem>();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }
    // A rectangle under parent: point anchors at `anchor`, pivot 0.5 unless given.
    RectTransform* MakeRect(const char* name, Component* parent, Vector2 anchoredPos, Vector2 size,
                            Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = world.CreateGameObject(name, parent->GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors sit on one point, so the span between them is zero and the size delta is
        // the rectangle's full size.
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPos);
        return rt;
    }

    World world;
    EventSystem* events = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace engine::uitest
