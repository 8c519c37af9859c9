#include "game/world/NodeModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"

namespace Marova {
void RegisterNodeModule(engine::ComponentRegistry& registry) {
    (void)registry;
}
}  // namespace Marova
