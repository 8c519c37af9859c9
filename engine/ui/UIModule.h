#pragma once
// Wiring of the UI toolkit: component factories for content, and the per-frame systems
// (pointer event system, layout rebuild after LateUpdate).
#include "engine/core/System.h"

namespace engine {

class ComponentRegistry;
class World;

// Lays out layout groups and size fitters whose inputs changed this frame.
class UILayoutSystem : public System {
public:
    int Order() const override { return 100; }
    void OnAttach(World& world) override { world_ = &world; }
    void OnLateUpdate() override;

private:
    World* world_ = nullptr;
};

}  // namespace engine

void RegisterUIComponents(engine::ComponentRegistry& registry);
// Adds the EventSystem and the UILayoutSystem (once).
void InstallUI(engine::World& world);
