#include "game/avatar/PlayerModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/avatar/AnimatorEvent.h"
#include "game/avatar/LostBar.h"
#include "game/avatar/Muzzle.h"
#include "game/avatar/Player.h"
#include "game/avatar/Puppet.h"
#include "game/avatar/Targetter.h"

namespace Marova {
void RegisterPlayerModule(engine::ComponentRegistry& registry) {
    registry.Register<Targetter>();
    registry.Register<Puppet>();
    registry.Register<AnimatorEvent>();
    registry.Register<LostBar>();
    registry.Register<Muzzle>();
    // The template carries the logic with its scene values (the boat anchor).
    registry.Register<Player>();
    framework::LogicRegistry::Register<Player>();
}
}  // namespace Marova
