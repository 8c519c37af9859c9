/*
 * Checks the path from a touch on the on-screen stick to the "Move" action. Pointer events are
 * handed straight to the stick, which shows its base at the touch, turns the drag into a vector of
 * length 1 at most and writes it to a gamepad control of the input system. The move handle is
 * tested first alone, with the action overridden, and then together with the stick in the shipped
 * main form. Frames run between the steps because start-up, event delivery and input updates
 * happen there.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/EventManager.h"
#include "game/avatar/OnScreenStickCustom.h"
#include "game/avatar/UIMoveHandle.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "../../common/GameFixture.h"
#include "../common/UiWorld.h"
#include "engine/scene/Prefab.h"

using engine::Vector2;
using engine::Vector3;

namespace Marova {
namespace {

// The shipped form must carry this same path, which the last test compares.
constexpr const char* kPath = "<Gamepad>/leftStick";

class OnScreenStickCustomTest : public ::testing::Test {
protected:
    test::GameFixture fx;
    engine::GameObject* pan = nullptr;
    engine::RectTransform* knob = nullptr;
    OnScreenStickCustom* stick = nullptr;
    int downs = 0;

    void SetUp() override {
        engine::GameObject* area = fx.World().CreateGameObject("Joystick");
        area->AddComponent<engine::RectTransform>();
        pan = fx.World().CreateGameObject("joyPan", area->GetTransform());
        pan->AddComponent<engine::RectTransform>();
        engine::GameObject* k = fx.World().CreateGameObject("joyStick", pan->GetTransform());
        knob = k->AddComponent<engine::RectTransform>();
        // The stick sits on the area, outside the base that it hides, so it can still take the
        // next touch while the base is inactive.
        stick = area->AddComponent<OnScreenStickCustom>();
        stick->controlPathInternal(kPath);
        stick->floatingBase = pan->GetComponent<engine::RectTransform>();
        stick->knob = knob;
        // The handler counts through this fixture's own pointer, so it must not be called after
        // the fixture is gone.
        GameEntry::Event->Subscribe(PointDownEventArgs::EventId(),
                                    [this](void*, const framework::GameEventArgs&) { ++downs; });
        fx.Frame();  // Start hides the base
    }
    engine::PointerEventData At(Vector2 p) {
        engine::PointerEventData e;
        e.position = p;
        return e;
    }
    // Reads the value back from the input system, so the tests see what other readers of the
    // control get and not the stick's own state.
    Vector2 Control() const { return engine::InputSystem::Current()->ReadControl(kPath); }
};

TEST_F(OnScreenStickCustomTest, TouchPlacesTheBaseDragWritesReleaseResets) {
    EXPECT_FALSE(pan->ActiveSelf());
    // Taken before the first touch moves the base, to check later that a release puts it back.
    const Vector3 panStart = pan->GetTransform()->Position();
    EXPECT_FLOAT_EQ(stick->movementRangeValue(), 50);

    auto down = At({300, 200});
    stick->OnPointerDown(down);
    EXPECT_TRUE(pan->ActiveSelf());
    EXPECT_NEAR(glm::length(pan->GetTransform()->Position() - Vector3(300, 200, 0)), 0, 1e-4f);
    // The count is read after a frame, which gives the event bus time to deliver the event.
    fx.Frame();
    EXPECT_EQ(downs, 1);

    auto drag = At({330, 160});  // 50 px: the whole range
    stick->OnDrag(drag);
    // The drag is (330, 160) - (300, 200) = (30, -40), 50 long; divided by the range of 50 it
    // gives (0.6, -0.8).
    EXPECT_NEAR(glm::length(Control() - Vector2(0.6f, -0.8f)), 0, 1e-5f);
    auto far = At({500, 200});
    stick->OnDrag(far);
    // 200 px to the right is four times the range, so the value is cut to length 1 and keeps its
    // direction.
    EXPECT_NEAR(glm::length(Control() - Vector2(1, 0)), 0, 1e-5f);

    auto up = At({500, 200});
    stick->OnPointerUp(up);
    EXPECT_EQ(Control(), Vector2(0));
    EXPECT_FALSE(pan->ActiveSelf());
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(0));
    EXPECT_NEAR(glm::length(pan->GetTransform()->Position() - panStart), 0, 1e-4f);
    // Written once: the stick does not hold the control at zero afterwards.
    engine::InputSystem::Current()->SetControl(kPath, {0, 1});
    fx.Frames(2);
    EXPECT_EQ(Control(), Vector2(0, 1));

    // A new touch elsewhere brings the base there.
    auto again = At({40, 60});
    stick->OnPointerDown(again);
    EXPECT_TRUE(pan->ActiveSelf());
    EXPECT_NEAR(glm::length(pan->GetTransform()->Position() - Vector3(40, 60, 0)), 0, 1e-4f);
    fx.Frame();
    EXPECT_EQ(downs, 2);
}

TEST(UIMoveHandleTest, MoveDeltaFollowsTheMoveAction) {
    test::GameFixture fx;
    engine::GameObject* form = fx.World().CreateGameObject("UIFishingForm");
    engine::GameObject* input = fx.World().CreateGameObject("Input", form->GetTransform());
    input->AddComponent<engine::PlayerInput>();
    auto* handle = form->AddComponent<UIMoveHandle>();
    fx.Frame();
    EXPECT_EQ(handle->moveDelta, Vector2(0));
    engine::InputSystem::Current()->SetActionOverride("Move", {0.5f, -0.25f});
    fx.Frame();
    // Called by hand here because this form is built in code; the handle copies the action's
    // value, signs included, without scaling it.
    handle->OnMove();
    EXPECT_EQ(handle->moveDelta, Vector2(0.5f, -0.25f));
}

// The main form's stick drives the same "Move" action the hero and the move handle read.
TEST(UIMainFormStickTest, TheShippedStickFeedsMove) {
    test::GameFixture fx;
    std::string error;
    auto prefab = engine::Prefab::FromFile(
        (test::StaticContent() / "Assets/Main/UI/UIForms/UIMainForm.json").string(), &error);
    ASSERT_TRUE(prefab) << error;
    engine::GameObject* form = fx.World().Instantiate(*prefab);
    ASSERT_NE(form, nullptr);
    auto* stick = form->GetComponentInChildren<OnScreenStickCustom>();
    auto* handle = form->GetComponent<UIMoveHandle>();
    // These asserts end the test before a null pointer is used below.
    ASSERT_TRUE(stick && handle);
    ASSERT_TRUE(stick->joyPan() && stick->joyStick());
    EXPECT_EQ(stick->controlPathInternal(), kPath);
    fx.Frame();
    EXPECT_FALSE(stick->joyPan()->GetGameObject()->ActiveSelf());

    engine::PointerEventData e;
    e.position = {300, 300};
    stick->OnPointerDown(e);
    EXPECT_TRUE(stick->joyPan()->GetGameObject()->ActiveSelf());
    e.position = {300, 350};
    stick->OnDrag(e);
    fx.Frame();
    // The test never calls OnMove here, so the form's own wiring must carry the drag of (0, 50)
    // through the control and the action to the handle within one frame.
    EXPECT_NEAR(glm::length(handle->moveDelta - Vector2(0, 1)), 0, 1e-5f);
    EXPECT_EQ(fx.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
