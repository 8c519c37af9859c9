/*
 * Calls each module's own register and install function, so one call can equip a world with all of
 * them. The two lists differ: the animation module registers types but installs no system, because
 * its components advance in their own Update, while tweens install a system and register no types
 * here. A new module may need a line in both.
 */
#include "engine/EngineModules.h"

#include "engine/anim/AnimComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/input/InputModule.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/pipeline/PipelineComponents.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIModule.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAnimComponents(registry);
    RegisterCameraComponents(registry);
    RegisterNavComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterPipelineComponents(registry);
    RegisterUIComponents(registry);
    RegisterInputComponents(registry);
}

void InstallEngineSystems(World& world) {
    // Each system carries its own Order(); the list here only decides who exists.
    InstallInput(world);
    InstallUI(world);
    InstallPhysics(world);
    InstallNavigation(world);
    InstallTweens(world);
    InstallCamera(world);
    InstallPipeline(world);
}

void InstallEngine(World& world) {
    RegisterEngineComponents(world.Registry());
    InstallEngineSystems(world);
}

}  // namespace engine
