/*
 * Registers the three animation components with the given registry, one call per type; a new
 * animation component is added here.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<Animation>();
    registry.Register<ParticleSystem>();
}
}  // namespace engine
