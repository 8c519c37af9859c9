/*
 * Tests the path from raw controls through bindings and actions to the values a player component
 * reads. Controls are set on the input system by path, as a device would, and the default Move
 * action is read back as a vector. Values can be read at once, while the started, performed and
 * canceled callbacks need a world frame to run. The last test goes through the whole chain with
 * UI: pointer events drag an on-screen stick, which writes a gamepad control that Move reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputModule.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIModule.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        InstallUI(world);
        InstallInput(world);
        // The system exists once InstallInput has run, so the order of these calls matters.
        input = world.GetSystem<InputSystem>();
        player = world.CreateGameObject("Hero")->AddComponent<PlayerInput>();
        move = player->FindAction("Move");
        // The tests use this pointer without checking it, so a missing action has to stop the test
        // here.
        ASSERT_NE(move, nullptr);
    }
    World world;
    InputSystem* input = nullptr;
    PlayerInput* player = nullptr;
    InputAction* move = nullptr;
};

void ExpectVec(Vector2 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
}

TEST_F(InputTest, KeyboardKeysComposeIntoMove) {
    ExpectVec(move->ReadValue<Vector2>(), 0, 0);
    // No frame is run in this test: a read reflects the controls as they stand at that moment.
    input->SetButton("<Keyboard>/w", true);
    ExpectVec(move->ReadValue<Vector2>(), 0, 1);
    input->SetButton("<Keyboard>/d", true);
    // Up and right together make (1, 1), of length 1.414; scaled to unit length each part is
    // 0.7071.
    float h = std::sqrt(0.5f);
    ExpectVec(move->ReadValue<Vector2>(), h, h);  // diagonal keeps unit length
    input->SetButton("<Keyboard>/s", true);      // up and down cancel
    ExpectVec(move->ReadValue<Vector2>(), 1, 0);
    // Releases w, d and s together, so that the left arrow is the sole key in the next read.
    input->ResetControls();
    input->SetButton("<Keyboard>/leftArrow", true);
    ExpectVec(player->ReadVector2("Player/Move"), -1, 0);
    // The stronger binding wins: a half-tilted stick loses to a full key.
    input->SetControl("<Gamepad>/leftStick", {0, 0.5f});
    ExpectVec(move->ReadValue<Vector2>(), -1, 0);
    player->SetEnabled(false);  // a disabled map reads zero
    ExpectVec(move->ReadValue<Vector2>(), 0, 0);
}

TEST_F(InputTest, PhasesRunCallbacksOncePerChange) {
    std::vector<std::string> log;
    move->started.AddListener([&](InputAction::CallbackContext&) { log.push_back("started"); });
    move->performed.AddListener([&](InputAction::CallbackContext& c) {
        // std::to_string prints six decimals, hence "performed 0.500000" in the expected log.
        log.push_back("performed " + std::to_string(c.ReadValue<Vector2>().x));
    });
    move->canceled.AddListener([&](InputAction::CallbackContext&) { log.push_back("canceled"); });
    // Nothing has been touched yet, so this frame must add nothing to the log.
    world.Frame(1.0f / 60);
    // Leaving zero logs both started and performed within a single frame.
    input->SetControl("<Gamepad>/leftStick", {0.5f, 0});
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);  // unchanged: nothing
    // Going from 0.5 to 0.25 is a change of value but not a new start, so performed alone is
    // logged.
    input->SetControl("<Gamepad>/leftStick", {0.25f, 0});
    world.Frame(1.0f / 60);
    input->SetControl("<Gamepad>/leftStick", {0, 0});
    world.Frame(1.0f / 60);
    std::vector<std::string> want = {"started", "performed 0.500000", "performed 0.250000", "canceled"};
    EXPECT_EQ(log, want);
}

TEST_F(InputTest, OverrideFromAFrameOn) {
    // The last argument is the frame from which the override counts; at frame 0 the action still
    // reads its real controls.
    input->SetActionOverride("Move", {0.3f, -0.4f}, 2);
    ExpectVec(move->ReadValue<Vector2>(), 0, 0);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);  // frame counter now 2
    ExpectVec(move->ReadValue<Vector2>(), 0.3f, -0.4f);
    input->ClearActionOverride("Move");
    // An override set on the action itself has no start frame and shows in the very next read.
    move->SetOverride({1, 0});
    ExpectVec(move->ReadValue<Vector2>(), 1, 0);
    move->ClearOverride();
    ExpectVec(move->ReadValue<Vector2>(), 0, 0);
}

TEST_F(InputTest, ActionSetFromJson) {
    json::Document doc;
    ASSERT_TRUE(json::Parse(R"({"maps": [{"name": "Boat", "actions": [
        {"name": "Steer", "bindings": [{"composite": "2DVector", "up": "<Keyboard>/i", "down": "<Keyboard>/k",
                                        "left": "<Keyboard>/j", "right": "<Keyboard>/l"}]},
        {"name": "Fire", "type": "Button", "bindings": ["<Keyboard>/space"]}]}]})",
                            doc));
    auto asset = InputActionAsset::FromJson(doc, "test");
    ASSERT_NE(asset, nullptr);
    player->SetActions(asset);
    input->SetButton("<keyboard>/J", true);  // paths ignore case
    input->SetButton("<Keyboard>/space", true);
    // An action can be found by its bare name or, as on the next line, with its map in front.
    ExpectVec(player->ReadVector2("Steer"), -1, 0);
    EXPECT_TRUE(player->FindAction("Boat/Fire")->IsPressed());
    // SetActions replaces the whole set, so the default actions can no longer be found.
    EXPECT_EQ(player->FindAction("Move"), nullptr);

    json::Document bad;
    // This text is valid JSON, so parsing succeeds; the set is refused because a binding is a
    // number. A faulty file gives null rather than a partial set.
    ASSERT_TRUE(json::Parse(R"({"maps": [{"name": "Boat", "actions": [{"name": "X", "bindings": [3]}]}]})", bad));
    EXPECT_EQ(InputActionAsset::FromJson(bad, "bad.json"), nullptr);
}

TEST_F(InputTest, OnScreenStickDragWritesClampedValueAndResets) {
    GameObject* canvasGo = world.CreateGameObject("Hud");
    canvasGo->AddComponent<RectTransform>();
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({640, 360});  // 2 pixels per unit
    // The stick's touch area: the left half of the screen.
    GameObject* area = world.CreateGameObject("StickArea", canvasGo->GetTransform());
    auto* areaRt = area->AddComponent<RectTransform>();
    // Anchors from 0 to 0.5 with no extra size make the area exactly 640 pixels wide and as tall
    // as the screen.
    areaRt->SetAnchors({0, 0}, {0.5f, 1});
    areaRt->SetSizeDelta({0, 0});
    // The image cannot be seen, yet the press below still reaches the area.
    area->AddComponent<Image>()->color.a = 0;
    GameObject* base = world.CreateGameObject("Pan", area->GetTransform());
    auto* baseRt = base->AddComponent<RectTransform>();
    baseRt->SetSizeDelta({80, 80});
    GameObject* knob = world.CreateGameObject("Knob", base->GetTransform());
    auto* knobRt = knob->AddComponent<RectTransform>();
    knobRt->SetSizeDelta({40, 40});
    auto* stick = area->AddComponent<OnScreenStick>();
    stick->SetControlPath("<Gamepad>/leftStick");
    stick->movementRange = 50;
    stick->knob = knobRt;
    stick->floatingBase = baseRt;
    world.Frame(1.0f / 60);  // Start: the base hides
    EXPECT_FALSE(base->ActiveSelf());

    auto* events = EventSystem::Current();
    // The press point (200, 300) becomes the stick's centre: the base appears there, and later
    // moves are measured from it.
    events->PointerDown(3, {200, 300});
    EXPECT_TRUE(base->ActiveSelf());
    Vector3 basePos = baseRt->GetTransform()->Position();
    EXPECT_NEAR(basePos.x, 200, 1e-3f);
    EXPECT_NEAR(basePos.y, 300, 1e-3f);

    // The offset is (15, -20), of length 25; divided by the range of 50 it gives (0.3, -0.4).
    events->PointerMove(3, {215, 280});  // 25 px: half the range
    ExpectVec(move->ReadValue<Vector2>(), 0.3f, -0.4f);
    // The offset of 300 pixels is cut to the range of 50, so the value is 1 and the knob stops
    // short of the pointer.
    events->PointerMove(3, {500, 300});  // far right: clamped to length 1
    ExpectVec(move->ReadValue<Vector2>(), 1, 0);
    // 50 screen pixels are 25 canvas units at this scale.
    ExpectVec(knobRt->AnchoredPosition(), 25, 0);
    Rect knobScreen = knobRt->WorldRect();
    // The press at 200 plus the 50-pixel limit puts the knob's centre at 250 in screen pixels.
    EXPECT_NEAR(knobScreen.x + knobScreen.width / 2, 250, 1e-3f);

    // Letting go has to clear the control as well as the visuals, or the player would keep moving.
    events->PointerUp(3, {500, 300});
    ExpectVec(move->ReadValue<Vector2>(), 0, 0);
    ExpectVec(knobRt->AnchoredPosition(), 0, 0);
    EXPECT_FALSE(base->ActiveSelf());
}

}  // namespace
