/*
 * Translates SDL events into button and stick writes on the current InputSystem and pointer calls
 * on the current EventSystem. HandleEvent branches on the event type: keys and controller buttons
 * are looked up by path, stick motion is filtered through a dead zone, and mouse and finger
 * positions are first converted to bottom-left pixels. Both engine systems are fetched afresh for
 * each event and may be null, in which case their calls are skipped while the controller list and
 * the screenshot flag are still kept up. Finger slots live across events, so a touch must begin
 * with a finger-down before its motion or release has any effect.
 */
#include "render/PlatformInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "render/Window.h"

namespace render {

namespace {
// Share of full deflection that counts as rest. It has to stay below 1, because Stick divides by 1
// minus this value.
constexpr float kStickDeadZone = 0.15f;

// A null result is not an error: KeyPath then tries its letter, digit and function key ranges
// before it gives up.
const char* NamedKey(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_UP:
            return "upArrow";
        case SDL_SCANCODE_DOWN:
            return "downArrow";
        case SDL_SCANCODE_LEFT:
            return "leftArrow";
        case SDL_SCANCODE_RIGHT:
            return "rightArrow";
        case SDL_SCANCODE_SPACE:
            return "space";
        case SDL_SCANCODE_RETURN:
            return "enter";
        case SDL_SCANCODE_KP_ENTER:
            return "numpadEnter";
        case SDL_SCANCODE_ESCAPE:
            return "escape";
        case SDL_SCANCODE_TAB:
            return "tab";
        case SDL_SCANCODE_BACKSPACE:
            return "backspace";
        case SDL_SCANCODE_LSHIFT:
            return "leftShift";
        case SDL_SCANCODE_RSHIFT:
            return "rightShift";
        case SDL_SCANCODE_LCTRL:
            return "leftCtrl";
        case SDL_SCANCODE_RCTRL:
            return "rightCtrl";
        case SDL_SCANCODE_LALT:
            return "leftAlt";
        case SDL_SCANCODE_RALT:
            return "rightAlt";
        default:
            return nullptr;
    }
}

// Buttons without a path, such as the guide button or the stick clicks, give nullptr and
// HandleEvent drops them.
const char* ButtonPath(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return "<Gamepad>/buttonSouth";
        case SDL_CONTROLLER_BUTTON_B:
            return "<Gamepad>/buttonEast";
        case SDL_CONTROLLER_BUTTON_X:
            return "<Gamepad>/buttonWest";
        case SDL_CONTROLLER_BUTTON_Y:
            return "<Gamepad>/buttonNorth";
        case SDL_CONTROLLER_BUTTON_START:
            return "<Gamepad>/start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "<Gamepad>/select";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "<Gamepad>/dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "<Gamepad>/dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "<Gamepad>/dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "<Gamepad>/dpad/right";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "<Gamepad>/leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "<Gamepad>/rightShoulder";
        default:
            return nullptr;
    }
}

float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    // SDL's axis range is lopsided, -32768 to 32767, so the lowest raw value divides to slightly
    // less than -1 and the clamp brings it back.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f, -1.0f, 1.0f);
}

// A stick with a radial dead zone, rescaled so values start at 0 past it; SDL's y runs down.
engine::Vector2 Stick(SDL_GameController* c, SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
    engine::Vector2 v(Axis(c, ax), -Axis(c, ay));
    float len = glm::length(v);
    // This return also keeps a centred stick, with length 0, away from the division by len below.
    if (len < kStickDeadZone) return engine::Vector2(0);
    // Half output needs a length of 0.575: (0.575 - 0.15) / 0.85 = 0.5. A corner position of (1,
    // 1) has length 1.41, so the minimum caps it and the result keeps its direction at length 1.
    float scaled = std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
    return v / len * scaled;
}

engine::PointerButton Button(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return engine::PointerButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return engine::PointerButton::Middle;
    return engine::PointerButton::Left;
}
}  // namespace

PlatformInput::PlatformInput() {
    // Ten slots, all free. The vector is not resized afterwards, so a further finger held at the
    // same time gets no slot and is ignored.
    fingers_.assign(10, -1);
}

PlatformInput::~PlatformInput() {
    // The handles were opened by HandleEvent and belong to this object, so it must be destroyed
    // while SDL's controller subsystem is still running.
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

std::string PlatformInput::KeyPath(int scancode) {
    const auto s = static_cast<SDL_Scancode>(scancode);
    std::string name;
    // SDL numbers the digit row 1 to 9 and then 0, so the range from 1 to 0 below takes in all ten
    // digits.
    if (const char* n = NamedKey(s)) {
        name = n;
    } else if ((s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) || (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) ||
               (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)) {
        name = SDL_GetScancodeName(s);
        // SDL's names are upper case here, so "W" becomes "w" and "F5" becomes "f5". The unsigned
        // char cast matters because tolower is undefined for negative values.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // An unknown key stays fully empty instead of becoming a bare "<Keyboard>/", so callers can
    // test for it with empty().
    return name.empty() ? name : "<Keyboard>/" + name;
}

// Reading clears the flag, so one caller should own the polling; several presses between two calls
// count as one request.
bool PlatformInput::TakeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

// Looks for a slot already held by the id before claiming a free one, so a repeated finger-down
// reuses its slot. If fingers 7 and 9 hold slots 0 and 1 and 7 lifts, the next finger gets slot 0
// while 9 stays in slot 1. Returns -1 for an unknown id when create is false, or when all slots
// are taken.
int PlatformInput::FingerSlot(long long id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    return -1;
}

void PlatformInput::ReleaseAll() {
    if (auto* in = engine::InputSystem::Current()) in->ResetControls();
    if (auto* es = engine::EventSystem::Current()) es->CancelAll();
    // Forgetting the fingers after the cancel means that later motion or release events of a
    // finger still on the glass find no slot, so a cancelled pointer is not revived until a new
    // finger-down.
    std::fill(fingers_.begin(), fingers_.end(), -1);
}

void PlatformInput::HandleEvent(const SDL_Event& e, const Window& window) {
    engine::InputSystem* input = engine::InputSystem::Current();
    engine::EventSystem* events = engine::EventSystem::Current();
    const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
    // Maps the centre of a window pixel to screen pixels and flips y. With an 800x600 window and a
    // 1600x1200 screen, the top-left pixel (0, 0) becomes (1, 1199). Window sizes are raised to at
    // least 1 to avoid dividing by zero.
    auto toScreen = [&](int x, int y) {
        const float ww = static_cast<float>(std::max(1, window.WindowWidth()));
        const float wh = static_cast<float>(std::max(1, window.WindowHeight()));
        return engine::Vector2((static_cast<float>(x) + 0.5f) * sw / ww, (wh - static_cast<float>(y) - 0.5f) * sh / wh);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped: the control is already down, and a held F12 must not ask for
            // a screenshot again and again.
            if (e.key.repeat) break;
            // Set apart from the control write, so it works without an InputSystem; F12 still goes
            // on to be reported as a normal key.
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot_ = true;
            std::string path = KeyPath(e.key.keysym.scancode);
            if (input && !path.empty()) input->SetButton(path, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event, which is a device index, as the open call expects; in the removed
            // event below it is an instance id, hence the comparison through the joystick.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                auto* c = static_cast<SDL_GameController*>(*it);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
                    SDL_GameControllerClose(c);
                    // The erase invalidates the iterator, so the loop has to be left before it is
                    // advanced.
                    controllers_.erase(it);
                    if (input) {
                        // A detached device sends no further motion to centre its sticks, so a
                        // tilted stick would otherwise stay tilted.
                        input->SetControl("<Gamepad>/leftStick", engine::Vector2(0));
                        input->SetControl("<Gamepad>/rightStick", engine::Vector2(0));
                    }
                    break;
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(e.caxis.which);
            if (!c || !input) break;
            // The event carries one axis, but the dead zone depends on the length of both, so
            // Stick reads the pair from the controller again.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                input->SetControl("<Gamepad>/leftStick",
                                  Stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                input->SetControl("<Gamepad>/rightStick",
                                  Stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* p = ButtonPath(e.cbutton.button); p && input)
                input->SetButton(p, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || !events) break;  // fingers come as finger events
            if (e.type == SDL_MOUSEBUTTONDOWN)
                events->PointerDown(engine::EventSystem::kMousePointer, toScreen(e.button.x, e.button.y),
                                    Button(e.button.button));
            else
                events->PointerUp(engine::EventSystem::kMousePointer, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !events) break;
            events->PointerMove(engine::EventSystem::kMousePointer, toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!events) break;
            // Only a finger-down may claim a slot; motion and release must find the one already
            // held.
            int slot = FingerSlot(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // Finger positions come as fractions of the window from 0 to 1, so they scale straight
            // to the screen size without toScreen.
            engine::Vector2 p(e.tfinger.x * sw, (1.0f - e.tfinger.y) * sh);
            if (e.type == SDL_FINGERDOWN) events->PointerDown(slot, p);
            if (e.type == SDL_FINGERMOTION) events->PointerMove(slot, p);
            if (e.type == SDL_FINGERUP) {
                events->PointerUp(slot, p);
                // Freed only once the release has been delivered under this slot number; from here
                // the next finger may take it.
                fingers_[static_cast<size_t>(slot)] = -1;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace render
