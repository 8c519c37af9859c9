/*
 * Enters the world types in two registries: scene components in the one the caller passes, entity
 * logics in the static framework::LogicRegistry.
 */
#include "game/world/WorldModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/world/ADGen.h"
#include "game/world/Area.h"
#include "game/world/City.h"
#include "game/world/CityGen.h"
#include "game/world/DelayHide.h"
#include "game/world/EntityAnimation.h"
#include "game/world/EntityFollow.h"
#include "game/world/EntityHexItem.h"
#include "game/world/EntityParticle.h"
#include "game/world/HexGen.h"
#include "game/world/InScreenCheck.h"
#include "game/world/MatGen.h"
#include "game/world/MonsterGen.h"
#include "game/world/Ship.h"
#include "game/world/Trigger.h"

namespace Marova {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    // A new scene component needs its header included above and a line in this group.
    registry.Register<Trigger>();
    registry.Register<DelayHide>();
    registry.Register<InScreenCheck>();
    registry.Register<HexGen>();
    registry.Register<CityGen>();
    registry.Register<MatGen>();
    registry.Register<MonsterGen>();
    registry.Register<ADGen>();
    registry.Register<Area>();
    // The logics don't touch the registry argument; a type added to the wrong group would be
    // missing from the registry meant for its kind.
    framework::LogicRegistry::Register<City>();
    framework::LogicRegistry::Register<Ship>();
    framework::LogicRegistry::Register<EntityParticle>();
    // This type and EntityRay have no include named after them; their declarations arrive through
    // the other headers.
    framework::LogicRegistry::Register<EntityParticleAutoHide>();
    framework::LogicRegistry::Register<EntityAnimation>();
    framework::LogicRegistry::Register<EntityFollow>();
    framework::LogicRegistry::Register<EntityRay>();
    framework::LogicRegistry::Register<EntityHexItem>();
}

}  // namespace Marova
