/*
 * Owns a shared action set and tracks one current map inside it, enabling that map only while the
 * component is active. Each change of set or map disables the old map first, so this component
 * does not leave two of them running.
 */
#include "engine/input/PlayerInput.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"

namespace engine {

void PlayerInput::SetActions(std::shared_ptr<InputActionAsset> asset) {
    bool on = IsActiveAndEnabled();
    if (current_) current_->Disable();
    actions_ = std::move(asset);
    // The pointer leads into the old set, which may just have been freed, and PickMap returns
    // early when the new set is null.
    current_ = nullptr;
    PickMap();
    if (on && current_) current_->Enable();
}

void PlayerInput::PickMap() {
    if (!actions_) return;
    current_ = defaultActionMap.empty() ? nullptr : actions_->FindActionMap(defaultActionMap);
    // An empty or unknown default name falls back to the first map.
    if (!current_ && !actions_->Maps().empty()) current_ = actions_->Maps().front().get();
}

bool PlayerInput::SwitchCurrentActionMap(std::string_view mapName) {
    InputActionMap* next = actions_ ? actions_->FindActionMap(mapName) : nullptr;
    // The lookup comes before any change, so a wrong name leaves the current map running.
    if (!next) {
        Log::Error("PlayerInput on " + Name() + ": no action map named " + std::string(mapName));
        return false;
    }
    if (current_) current_->Disable();
    current_ = next;
    // On an inactive component the choice is only stored, and OnEnable applies it later.
    if (IsActiveAndEnabled()) current_->Enable();
    return true;
}

InputAction* PlayerInput::FindAction(std::string_view name) const {
    if (!actions_) return nullptr;
    // A plain name prefers the current map, even if an earlier map has an action of that name.
    if (current_ && name.find('/') == std::string_view::npos)
        if (InputAction* a = current_->FindAction(name)) return a;
    return actions_->FindAction(name);
}

Vector2 PlayerInput::ReadVector2(std::string_view actionName) const {
    InputAction* a = FindAction(actionName);
    return a ? a->ReadValue<Vector2>() : Vector2(0);
}

void PlayerInput::Awake() {
    if (!actions_) SetActions(InputActionAsset::DefaultPlayerActions());
}

void PlayerInput::OnEnable() {
    if (current_) current_->Enable();
}

void PlayerInput::OnDisable() {
    if (current_) current_->Disable();
}

void PlayerInput::Read(const json::Value& v, LoadContext& ctx) {
    // Must be read before the actions, because SetActions picks the map by this name.
    defaultActionMap = json::GetString(v, "defaultActionMap", defaultActionMap);
    if (auto* a = json::Member(v, "actions")) {
        auto asset = InputActionAsset::FromJson(*a, ctx.SourceName() + ": PlayerInput.actions");
        if (asset) SetActions(std::move(asset));
    }
}

}  // namespace engine
