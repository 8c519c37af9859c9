#include "game/world/DoorModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"

namespace Marova {
void RegisterDoorModule(engine::ComponentRegistry& registry) {
    (void)registry;
}
}  // namespace Marova
