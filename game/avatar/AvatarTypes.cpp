/*
 * Enters the hero's movement, gravity and stick components in the registry passed in; a component
 * type that content should name needs its line here too.
 */
#include "game/avatar/AvatarTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/avatar/CustomGravityRigidbody.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/OnScreenStickCustom.h"
#include "game/avatar/UIMoveHandle.h"

namespace Marova {
void RegisterAvatarTypes(engine::ComponentRegistry& registry) {
    registry.Register<MovingSphere>();
    registry.Register<CustomGravityRigidbody>();
    registry.Register<OnScreenStickCustom>();
    registry.Register<UIMoveHandle>();
}
}  // namespace Marova
