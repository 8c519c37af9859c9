/*
 * Registers the fighting types in three registries: components that scenes can carry, logics for
 * entities, and behaviours for animator states.
 */
#include "game/avatar/CombatModule.h"

#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityBullet.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/EntityPirate.h"
#include "game/avatar/FightBehaviour.h"

namespace Marova {
void RegisterCombatModule(engine::ComponentRegistry& registry) {
    registry.Register<AnimatorPuppet>();
    // The bullet templates carry their logic with its flight values.
    registry.Register<EntityBullet>();
    framework::LogicRegistry::Register<EntityMonster>();
    framework::LogicRegistry::Register<EntityPirate>();
    // The bullet is entered a second time, now as an entity logic; the component entry above
    // serves the reading of its template.
    framework::LogicRegistry::Register<EntityBullet>();
    engine::AnimatorStateBehaviourRegistry::Register<FightBehaviour>();
}
}  // namespace Marova
