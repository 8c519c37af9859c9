/*
 * Registers the three input component types with a registry and gives a world its input system,
 * where a second install finds the existing one and adds nothing.
 */
#include "engine/input/InputModule.h"

#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"

void RegisterInputComponents(engine::ComponentRegistry& r) {
    r.Register<engine::PlayerInput>();
    r.Register<engine::OnScreenStick>();
    r.Register<engine::OnScreenButton>();
}

void InstallInput(engine::World& world) {
    if (!world.GetSystem<engine::InputSystem>()) world.AddSystem(std::make_unique<engine::InputSystem>());
}
