#pragma once
// The component and form-logic types of the form layer, its widgets and the settings forms, so
// templates can name them.
namespace engine {
class ComponentRegistry;
}

namespace Marova {

void RegisterUiTypes(engine::ComponentRegistry& registry);

}  // namespace Marova
