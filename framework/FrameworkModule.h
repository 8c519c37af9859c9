#pragma once
// Installs the framework's facilities into a world as systems, in the frame order the game relies
// on: resource completions and queued events before the components' Update; then, after it, entity
// logics (800), forms (805), the procedure machine (810) and the FSMs (820), all ahead of routines.
#include <string>

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

namespace framework {

// Component types content can name (BaseComponent and the registry-only members).
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
// Adds EventManager, ResourceManager (reading under assetRoot), SceneManager, ObjectPoolManager,
// EntityManager, UIManager, ProcedureManager and FsmManager, then the load queue with the data
// tables, the dictionary and the sound player (null audio device unless one is installed first).
// Systems already present are kept.
void InstallFramework(engine::World& world, const std::string& assetRoot);

}  // namespace framework
