/*
 * Stores control values and action overrides in two lists, each searched from the front with the
 * case-blind PathEquals. A written value stays until it is overwritten or ResetControls zeroes it,
 * so whoever presses a control must also release it. Maps are held as bare pointers and must be
 * removed before they are destroyed; in the other direction, the destructor makes the maps still
 * registered forget this system.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/input/InputAction.h"
#include "engine/scene/World.h"

namespace engine {

InputSystem* InputSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<InputSystem>() : nullptr;
}

InputSystem::~InputSystem() {
    for (InputActionMap* m : maps_) m->DetachSystem();
}

bool InputSystem::PathEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for a negative char, such as a non-ASCII byte.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void InputSystem::SetControl(std::string_view path, Vector2 value) {
    for (auto& c : controls_)
        if (PathEquals(c.path, path)) {
            c.value = value;
            return;
        }
    controls_.push_back({std::string(path), value});
}

Vector2 InputSystem::ReadControl(std::string_view path) const {
    for (auto& c : controls_)
        if (PathEquals(c.path, path)) return c.value;
    // A path nobody has written reads as idle.
    return Vector2(0);
}

void InputSystem::ResetControls() {
    for (auto& c : controls_) c.value = Vector2(0);
}

void InputSystem::SetActionOverride(std::string_view actionName, Vector2 value, std::int64_t fromFrame) {
    for (auto& o : overrides_)
        if (PathEquals(o.action, actionName)) {
            o.value = value;
            o.fromFrame = fromFrame;
            return;
        }
    overrides_.push_back({std::string(actionName), value, fromFrame});
}

void InputSystem::ClearActionOverride(std::string_view actionName) {
    std::erase_if(overrides_, [&](const Override& o) { return PathEquals(o.action, actionName); });
}

const Vector2* InputSystem::ActiveOverride(std::string_view actionName) const {
    if (overrides_.empty()) return nullptr;
    World* w = World::Current();
    std::int64_t frame = w ? w->GetTime().frameCount : 0;
    // An override set from frame 10 is ignored at frame 9 and holds from 10 on. The returned
    // pointer refers into the list, so use it before overrides change.
    for (auto& o : overrides_)
        if (PathEquals(o.action, actionName) && frame >= o.fromFrame) return &o.value;
    return nullptr;
}

void InputSystem::AddMap(InputActionMap* map) {
    // A map listed twice would have its phases advanced twice a frame.
    if (std::find(maps_.begin(), maps_.end(), map) == maps_.end()) maps_.push_back(map);
}

void InputSystem::RemoveMap(InputActionMap* map) { std::erase(maps_, map); }

void InputSystem::OnPreUpdate() {
    World* w = World::Current();
    std::int64_t frame = w ? w->GetTime().frameCount : 0;
    // By index: a callback may enable or disable maps.
    for (std::size_t i = 0; i < maps_.size(); ++i) maps_[i]->UpdatePhases(frame);
}

}  // namespace engine
