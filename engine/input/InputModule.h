#pragma once
// Wiring of the input facility: component factories and the per-frame input system.
namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

void RegisterInputComponents(engine::ComponentRegistry& registry);
// Adds the InputSystem (once).
void InstallInput(engine::World& world);
