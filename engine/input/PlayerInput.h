#pragma once
// PlayerInput: gives a player's object its action set. While enabled, its current map (the
// default map, or the first) is enabled; actions are found by name ("Move" or "Player/Move").
// Without an action set in content it takes the default player actions.
#include <memory>
#include <string>

#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"

namespace engine {

class PlayerInput : public Component {
    MAROVA_COMPONENT(PlayerInput)
public:
    const std::shared_ptr<InputActionAsset>& Actions() const { return actions_; }
    void SetActions(std::shared_ptr<InputActionAsset> asset);
    InputActionMap* CurrentActionMap() const { return current_; }
    // Disables the current map and enables the named one; false (and an error line) when missing.
    bool SwitchCurrentActionMap(std::string_view mapName);
    std::string defaultActionMap;

    // Null when the set has no such action.
    InputAction* FindAction(std::string_view name) const;
    InputAction* operator[](std::string_view name) const { return FindAction(name); }
    // Current value of the named action (zero when missing).
    Vector2 ReadVector2(std::string_view actionName) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    void PickMap();
    std::shared_ptr<InputActionAsset> actions_;
    InputActionMap* current_ = nullptr;
};

}  // namespace engine
