#include "game/avatar/PlayerModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/avatar/Player.h"

namespace Marova {
void RegisterPlayerModule(engine::ComponentRegistry& registry) {
    (void)registry;
    // The hero's logic is registered once its template exists (the level controller shows it).
}
}  // namespace Marova
