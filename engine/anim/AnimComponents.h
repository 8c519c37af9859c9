#pragma once
// Content-nameable types of the animation module: Animator, Animation, ParticleSystem.
namespace engine {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
