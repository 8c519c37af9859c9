#pragma once
// Every game type content can name, registered by subsystem.
namespace engine {
class ComponentRegistry;
}

namespace Marova {

void RegisterGameModule(engine::ComponentRegistry& registry);

}  // namespace Marova
