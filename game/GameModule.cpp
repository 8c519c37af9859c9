#include "game/GameModule.h"

#include "game/shell/ShellModule.h"

// The game's subsystems register their components here as they are built.
namespace Marova {
void RegisterGameModule(engine::ComponentRegistry& registry) { RegisterShellTypes(registry); }
}  // namespace Marova
