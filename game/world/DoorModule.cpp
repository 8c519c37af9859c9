#include "game/world/DoorModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/actions/UIItemForm.h"
#include "game/avatar/EntityGuard.h"
#include "game/avatar/FollowTarget.h"
#include "game/avatar/HexGuard.h"
#include "game/world/EntityTransferDoor.h"
#include "game/world/LockedItem.h"

namespace Marova {
void RegisterDoorModule(engine::ComponentRegistry& registry) {
    registry.Register<LockedItem>();
    registry.Register<HexGuard>();
    registry.Register<FollowTarget>();
    // The label form is named on its template's root, and by its asset name.
    registry.Register<UIItemForm>();
    framework::LogicRegistry::Register<UIItemForm>();
    framework::LogicRegistry::Register<EntityTransferDoor>();
    framework::LogicRegistry::Register<EntityGuard>();
}
}  // namespace Marova
