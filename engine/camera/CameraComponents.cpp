/*
 * Registers the camera component types and adds the system that drives the brains. In each late
 * update the system collects the enabled brains and updates those of its own world, with scaled or
 * unscaled time as each brain asks.
 */
#include "engine/camera/CameraComponents.h"

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Late in the late update, so rigs see their targets where tweens and scripts left them this frame.
class CameraSystem final : public System {
public:
    int Order() const override { return 900; }
    void OnAttach(World& world) override { world_ = &world; }
    void OnLateUpdate() override {
        CameraBrain::AllBrains(brains_);
        // The brain list is shared by all worlds; without the world check, two worlds with this
        // system would each advance the same blend.
        for (CameraBrain* b : brains_)
            if (b->GetGameObject()->GetWorld() == world_)
                b->ManualUpdate(b->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }

private:
    World* world_ = nullptr;
    std::vector<CameraBrain*> brains_;
};
}  // namespace

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraBrain>();
}

void InstallCamera(World& world) {
    // Installing twice must not add a second system, which would run blends at double speed.
    if (!world.GetSystem<CameraSystem>()) world.AddSystem(std::make_unique<CameraSystem>());
}

}  // namespace engine
