#pragma once
// The world entity model's types: scene components content can name, and entity logics by name.
namespace engine {
class ComponentRegistry;
}

namespace Marova {

void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace Marova
