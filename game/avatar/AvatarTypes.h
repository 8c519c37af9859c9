#pragma once
// The hero's movement and the stick: component types content can name.
namespace engine {
class ComponentRegistry;
}

namespace Marova {
void RegisterAvatarTypes(engine::ComponentRegistry& registry);
}
