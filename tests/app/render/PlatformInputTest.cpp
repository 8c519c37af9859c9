/*
 * Pushes made-up SDL events into the queue, pumps the shared window and checks what the engine's
 * input and UI systems then report. Keys end up as action values or control readings, while mouse
 * and touch end up as pointers in screen pixels with y pointing up. The input object belongs to
 * the test but is attached to a window that outlives it, so it is attached in SetUp and detached
 * in TearDown.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputAction.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIModule.h"
#include "render/PlatformInput.h"
#include "tests/app/render/RenderFixture.h"

using namespace render::test;

namespace {
class PlatformInputTest : public RenderFixture {
public:
    void SetUp() override {
        RenderFixture::SetUp();
        InstallInput(world);
        InstallUI(world);
        SharedWindow().window.SetInput(&input);
        SharedWindow().window.PumpEvents();  // drop whatever the platform queued before
    }
    void TearDown() override {
        // Detached while the input member still exists, since the shared window would otherwise
        // keep a pointer to a destroyed object.
        SharedWindow().window.SetInput(nullptr);
        RenderFixture::TearDown();
    }
    // Pushes and pumps in one go, so the event has been handled on return, along with any event
    // queued earlier.
    void Key(SDL_Scancode s, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = s;
        SDL_PushEvent(&e);
        SharedWindow().window.PumpEvents();
    }
    render::PlatformInput input;
};
}  // namespace

TEST_F(PlatformInputTest, KeysDriveTheMoveAction) {
    auto actions = engine::InputActionAsset::DefaultPlayerActions();
    actions->Enable();
    engine::InputAction* move = actions->FindAction("Move");
    ASSERT_NE(move, nullptr);
    struct Case {
        SDL_Scancode key;
        engine::Vector2 value;
    } cases[] = {{SDL_SCANCODE_W, {0, 1}}, {SDL_SCANCODE_A, {-1, 0}}, {SDL_SCANCODE_DOWN, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(render::PlatformInput::KeyPath(c.key));
        Key(c.key, true);
        // The key changes before the frame runs, so the action is read after a full frame with the
        // key held.
        world.Frame(1 / 60.0f);
        engine::Vector2 v = move->ReadValue<engine::Vector2>();
        EXPECT_NEAR(v.x, c.value.x, 1e-4f);
        EXPECT_NEAR(v.y, c.value.y, 1e-4f);
        // Each key is let go before the next case, or W and A would be held together and mix their
        // directions.
        Key(c.key, false);
        world.Frame(1 / 60.0f);
        EXPECT_EQ(move->ReadValue<engine::Vector2>(), engine::Vector2(0));
    }
    EXPECT_EQ(render::PlatformInput::KeyPath(SDL_SCANCODE_SPACE), "<Keyboard>/space");
    EXPECT_EQ(render::PlatformInput::KeyPath(SDL_SCANCODE_D), "<Keyboard>/d");
    actions->Disable();
}

TEST_F(PlatformInputTest, MousePositionsArriveWithYUp) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 10;
    e.button.y = 0;  // the top row of the window
    SDL_PushEvent(&e);
    SharedWindow().window.PumpEvents();
    const engine::PointerEventData* p = engine::EventSystem::Current()->GetPointer(engine::EventSystem::kMousePointer);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressed);
    // Positions are pixel centres: column 10 becomes 10.5, and the top row of 90 becomes 89.5.
    EXPECT_NEAR(p->position.x, 10.5f, 1e-3f);
    EXPECT_NEAR(p->position.y, kHeight - 0.5f, 1e-3f);
}

TEST_F(PlatformInputTest, FingersArePointersFromZeroAndFocusLossReleasesKeys) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // The platform's finger id can be any number; the first finger is still pointer 0.
    e.tfinger.fingerId = 4711;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;  // a quarter down from the top
    SDL_PushEvent(&e);
    // Pumping for this key also delivers the finger event pushed above.
    Key(SDL_SCANCODE_W, true);
    const engine::PointerEventData* p = engine::EventSystem::Current()->GetPointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressed);
    EXPECT_NEAR(p->position.x, kWidth * 0.5f, 1e-3f);
    // Touch coordinates are fractions of the window, so 0.25 from the top is 0.75 from the bottom,
    // or 67.5 of 90.
    EXPECT_NEAR(p->position.y, kHeight * 0.75f, 1e-3f);
    EXPECT_EQ(engine::InputSystem::Current()->ReadControl("<Keyboard>/w").x, 1.0f);
    input.ReleaseAll();
    EXPECT_EQ(engine::InputSystem::Current()->ReadControl("<Keyboard>/w").x, 0.0f);
    // The pointer stays available after the release and only loses its pressed state.
    EXPECT_FALSE(engine::EventSystem::Current()->GetPointer(0)->pressed);
}
