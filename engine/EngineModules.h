#pragma once
// One place that knows every engine module: registers their component types (so content can name
// them) and adds their per-frame systems in the frame's order.
namespace engine {
class World;
class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);
void InstallEngineSystems(World& world);
// Both, for a world that should run everything the engine has.
void InstallEngine(World& world);
}  // namespace engine
