#pragma once
namespace engine {
class ComponentRegistry;
}

namespace Marova {

// Scene components and entity logics of this part of the game.
void RegisterCombatModule(engine::ComponentRegistry& registry);

}  // namespace Marova
