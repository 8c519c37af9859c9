#pragma once
// Input actions: a named value ("Move", a two-axis value; or a button) read through bindings to
// control paths, grouped into maps ("Player") inside an action set (InputActionAsset).
// A binding is a control path, or a 2D-vector composite of four button paths (up, down, left,
// right) whose result is normalised, so W+D reads as a unit diagonal. When several bindings are
// active the one with the largest magnitude wins.
// Values are read live (ReadValue); phases and callbacks advance once a frame in InputSystem.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputSystem;
class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct InputBinding {
    std::string path;  // empty for a composite
    std::string up, down, left, right;
    bool IsComposite() const { return path.empty(); }
    Vector2 Read(const InputSystem& system) const;
};

class InputAction {
public:
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        template <class T> T ReadValue() const { return action->ReadValue<T>(); }
    };

    InputAction(std::string name, InputActionType type, std::string expectedControlType);

    const std::string& Name() const { return name_; }
    InputActionType Type() const { return type_; }
    const std::string& ExpectedControlType() const { return controlType_; }
    InputActionMap* ActionMap() const { return map_; }

    InputAction& AddBinding(std::string path);
    InputAction& AddCompositeBinding2D(std::string up, std::string down, std::string left, std::string right);
    const std::vector<InputBinding>& Bindings() const { return bindings_; }

    // Vector2 or float (a button's or axis's value; for a two-axis action, its magnitude).
    template <class T> T ReadValue() const;
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    InputActionPhase Phase() const { return phase_; }
    bool Enabled() const;

    // This action reads value from frame fromFrame on, until cleared (tests, the headless runner).
    void SetOverride(Vector2 value, std::int64_t fromFrame = 0);
    void ClearOverride() { hasOverride_ = false; }

    UIEvent<CallbackContext&> started;
    UIEvent<CallbackContext&> performed;
    UIEvent<CallbackContext&> canceled;

private:
    friend class InputActionMap;
    Vector2 Evaluate() const;
    void UpdatePhase(std::int64_t frame);
    void Fire(UIEvent<CallbackContext&>& ev, InputActionPhase phase);

    std::string name_;
    InputActionType type_;
    std::string controlType_;
    std::vector<InputBinding> bindings_;
    InputActionMap* map_ = nullptr;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 lastValue_{0};
    bool lastPressed_ = false;
    std::int64_t pressedFrame_ = -1, releasedFrame_ = -1;
    bool hasOverride_ = false;
    Vector2 override_{0};
    std::int64_t overrideFrom_ = 0;
};

template <> Vector2 InputAction::ReadValue<Vector2>() const;
template <> float InputAction::ReadValue<float>() const;

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    InputAction* AddAction(std::string name, InputActionType type = InputActionType::Value,
                           std::string expectedControlType = "Vector2");
    // By name, without regard to case; null when missing.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

    // Enabling registers with the current world's input system.
    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }

private:
    friend class InputSystem;
    void UpdatePhases(std::int64_t frame);
    void DetachSystem() { system_ = nullptr; }
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    InputSystem* system_ = nullptr;
    bool enabled_ = false;
};

class InputActionAsset {
public:
    InputActionMap* AddMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action" or just "Action" (first map that has it); null when missing.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }
    void Enable();
    void Disable();

    // { "maps": [ { "name": "Player", "actions": [ { "name": "Move", "type": "Value",
    //   "controlType": "Vector2", "bindings": [ "<Gamepad>/leftStick",
    //   { "composite": "2DVector", "up": "<Keyboard>/w", "down": ..., "left": ..., "right": ... } ] } ] } ] }
    // Returns null (and an error line naming source and the faulty entry) on malformed input.
    static std::shared_ptr<InputActionAsset> FromJson(const json::Value& v, const std::string& source);
    // A "Player" map whose "Move" reads the left stick, WASD and the arrow keys.
    static std::shared_ptr<InputActionAsset> DefaultPlayerActions();

private:
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine
