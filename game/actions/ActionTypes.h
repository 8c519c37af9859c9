#pragma once
// The component and form-logic types of the player actions and rewarded ads, so content can name
// them.
namespace engine {
class ComponentRegistry;
}

namespace Marova {

void RegisterActionTypes(engine::ComponentRegistry& registry);

}  // namespace Marova
