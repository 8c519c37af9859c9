#include "game/world/BarModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"

namespace Marova {
void RegisterBarModule(engine::ComponentRegistry& registry) {
    (void)registry;
}
}  // namespace Marova
