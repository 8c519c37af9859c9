#pragma once
// Wiring of the navigation module into a world.
namespace engine {

class ComponentRegistry;
class World;

// NavMeshSurface, NavMeshAgent.
void RegisterNavComponents(ComponentRegistry& registry);
// Adds the NavigationSystem (once).
void InstallNavigation(World& world);

}  // namespace engine
