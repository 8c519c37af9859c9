/*
 * Makes the shell's component types known to the engine in a single call. RegisterShellTypes
 * passes fixed type lists to a variadic helper, which registers them one after another in the
 * registry it was given. The two forms are also entered in the framework's logic registry, which
 * is reached through static calls and so is shared by the whole process.
 */
#include "game/shell/ShellModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/actions/ADSignComponent.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/fishing/MiniGameComponent.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerBlessComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/LauncherSettings.h"
#include "game/shell/UISplashForm.h"
#include "game/shell/UIStartForm.h"
#include "game/tasks/GuideEnterCompent.h"
#include "game/tasks/TaskComponent.h"
#include "game/world/CitySignComponent.h"
#include "game/world/CustomBarCompent.h"
#include "game/world/DockSignComponent.h"
#include "game/world/FightBarComponent.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/GatherBarComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HexBarComponent.h"
#include "game/world/MapHexDataComponent.h"
#include "game/world/ShopSignComponent.h"

namespace Marova {

namespace {
// The comma fold makes one Register call per type, strictly from left to right, so the order of a
// list is the order of registration. RegisterAll<GameEntry, LauncherSettings> runs
// Register<GameEntry>() and then Register<LauncherSettings>().
template <class... T>
void RegisterAll(engine::ComponentRegistry& registry) {
    (registry.Register<T>(), ...);
}
}  // namespace

void RegisterShellTypes(engine::ComponentRegistry& registry) {
    RegisterAll<GameEntry, LauncherSettings>(registry);
    // Registry members, in the registry's order.
    RegisterAll<PlayerMaterial, PlayerEquip, PlayerHero, PlayerCity, PlayerShipLane, BuildInfoComponent,
                PlayerActionComponent, PlayerExchange, MapHexDataComponent, ShopComponent, HPBarComponent,
                GatherBarComponent, CitySignComponent, ShopSignComponent, HexBarComponent, GameBarControllerComponent,
                GuideEnterCompent, CustomBarCompent, DockSignComponent, FightBarComponent, ADSignComponent,
                TaskComponent, MiniGameComponent, PlayerBlessComponent>(registry);
    RegisterAll<UISplashForm, UIStartForm>(registry);
    // The logic registry is separate from the component registry above, and a form entered in one
    // is not thereby in the other. A form added to this function needs both calls.
    framework::LogicRegistry::Register<UISplashForm>();
    framework::LogicRegistry::Register<UIStartForm>();
}

}  // namespace Marova
