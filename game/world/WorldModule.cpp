#include "game/world/WorldModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/world/City.h"
#include "game/world/DelayHide.h"
#include "game/world/EntityAnimation.h"
#include "game/world/EntityFollow.h"
#include "game/world/EntityParticle.h"
#include "game/world/InScreenCheck.h"
#include "game/world/Ship.h"
#include "game/world/Trigger.h"

namespace Marova {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register<Trigger>();
    registry.Register<DelayHide>();
    registry.Register<InScreenCheck>();
    framework::LogicRegistry::Register<City>();
    framework::LogicRegistry::Register<Ship>();
    framework::LogicRegistry::Register<EntityParticle>();
    framework::LogicRegistry::Register<EntityParticleAutoHide>();
    framework::LogicRegistry::Register<EntityAnimation>();
    framework::LogicRegistry::Register<EntityFollow>();
    framework::LogicRegistry::Register<EntityRay>();
}

}  // namespace Marova
