/*
 * Passes one registry to each subsystem's registration function in turn, so that a single call
 * makes all of their types available to content.
 */
#include "game/GameModule.h"

#include "game/effects/EffectTypes.h"
#include "game/actions/ActionTypes.h"
#include "game/avatar/AvatarTypes.h"
#include "game/avatar/CombatModule.h"
#include "game/avatar/PlayerModule.h"
#include "game/shell/ShellModule.h"
#include "game/ui/UiTypes.h"
#include "game/world/BarModule.h"
#include "game/world/DoorModule.h"
#include "game/world/NodeModule.h"
#include "game/world/WorldModule.h"

// The game's subsystems register their components here as they are built.
namespace Marova {
void RegisterGameModule(engine::ComponentRegistry& registry) {
    RegisterShellTypes(registry);
    RegisterUiTypes(registry);
    RegisterWorldComponents(registry);
    RegisterEffectTypes(registry);
    // Besides the components, this call enters its forms in framework::LogicRegistry, which is
    // reached statically and not through the registry passed in.
    RegisterActionTypes(registry);
    RegisterAvatarTypes(registry);
    RegisterNodeModule(registry);
    RegisterBarModule(registry);
    RegisterDoorModule(registry);
    RegisterPlayerModule(registry);
    RegisterCombatModule(registry);
}
}  // namespace Marova
