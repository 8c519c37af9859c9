#include "game/avatar/CombatModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityBullet.h"
#include "game/avatar/EntityMonster.h"

namespace Marova {
void RegisterCombatModule(engine::ComponentRegistry& registry) {
    registry.Register<AnimatorPuppet>();
    framework::LogicRegistry::Register<EntityMonster>();
    framework::LogicRegistry::Register<EntityBullet>();
}
}  // namespace Marova
