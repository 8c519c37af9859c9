#pragma once
namespace engine {
class ComponentRegistry;
}

namespace Marova {

// Scene components and entity logics of this part of the game.
void RegisterPlayerModule(engine::ComponentRegistry& registry);

}  // namespace Marova
