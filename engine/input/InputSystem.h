#pragma once
// InputSystem: current values of input controls, by path ("<Keyboard>/w", "<Gamepad>/leftStick",
// or a virtual control an on-screen stick writes). The window back end writes keyboard and gamepad
// values; actions read them through their bindings. Once a frame, before components update, it
// moves enabled actions through their phases and runs their started / performed / canceled
// callbacks. Buttons carry their value in x (0 or 1). Paths compare without regard to case.
// An override channel lets a test or the headless runner fix an action's value from a frame on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Math.h"

namespace engine {

class InputActionMap;
class World;

class InputSystem : public System {
public:
    // The input system of the current world (null when the world has none).
    static InputSystem* Current();

    ~InputSystem() override;
    int Order() const override { return -90; }

    void SetControl(std::string_view path, Vector2 value);
    void SetButton(std::string_view path, bool pressed) { SetControl(path, {pressed ? 1.0f : 0.0f, 0}); }
    Vector2 ReadControl(std::string_view path) const;
    // Every control back to zero (a lost window focus).
    void ResetControls();

    // The named action (in any map) reads value from frame fromFrame on, until cleared.
    void SetActionOverride(std::string_view actionName, Vector2 value, std::int64_t fromFrame = 0);
    void ClearActionOverride(std::string_view actionName);
    // The override in force now for that action, or null.
    const Vector2* ActiveOverride(std::string_view actionName) const;

    void OnPreUpdate() override;

    // Enabled action maps register here to get their phases updated.
    void AddMap(InputActionMap* map);
    void RemoveMap(InputActionMap* map);

    static bool PathEquals(std::string_view a, std::string_view b);

private:
    struct Control {
        std::string path;
        Vector2 value{0};
    };
    struct Override {
        std::string action;
        Vector2 value{0};
        std::int64_t fromFrame = 0;
    };
    std::vector<Control> controls_;
    std::vector<Override> overrides_;
    std::vector<InputActionMap*> maps_;
};

}  // namespace engine
