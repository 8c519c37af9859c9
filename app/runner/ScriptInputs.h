#pragma once
// The input script's actions on the engine's own input paths, shared by every game host.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace marova::app {

// The short asset name of a form ("UIStartForm" for "Assets/Main/UI/UIForms/UIStartForm.json").
std::string FormShortName(const std::string& assetPath);
// Short names of the forms that are open now, bottom group first.
std::optional<std::vector<std::string>> OpenFormNames(engine::World& world);
// The UI object at "FormName/child/path", or "FormName/objectName" found anywhere below the form.
engine::GameObject* FindFormObject(engine::World& world, const std::string& path, std::string& error);
// A real click: pointer down and up at the centre of the object, through the pointer raycaster, so
// a covered or non-interactable button is not pressed.
bool ClickFormObject(engine::World& world, const std::string& path, std::string& error);
// The "Move" action reads value from this frame on.
bool OverrideMove(engine::World& world, engine::Vector2 value, std::string& error);
enum class PointerPhase { Down, Drag, Up };
bool SendPointer(engine::World& world, PointerPhase phase, engine::Vector2 screen, std::string& error);

}  // namespace marova::app
