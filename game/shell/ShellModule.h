#pragma once
// The shell's types that content names: the registry object, the launcher settings, the registry
// members (stand-ins where their subsystem is not built yet) and the splash and start forms.
namespace engine {
class ComponentRegistry;
}

namespace Marova {

void RegisterShellTypes(engine::ComponentRegistry& registry);

}  // namespace Marova
