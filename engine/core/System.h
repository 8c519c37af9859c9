#pragma once
// A world subsystem (physics, routines, tweens, UI events, framework modules...). The world calls
// its hooks at fixed points of the frame, systems of lower Order() first.
namespace engine {

class World;

class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    virtual void OnAttach(World& world) {}
    // After the components' FixedUpdate of one fixed step.
    virtual void OnFixedStep(float fixedDt) {}
    // Before the components' Update (the event bus delivers queued events here).
    virtual void OnPreUpdate() {}
    // After the components' Update (entities, forms, FSMs, procedures, then routines).
    virtual void OnUpdate() {}
    // After the components' LateUpdate (tweens).
    virtual void OnLateUpdate() {}
    // End of frame, before deferred destroys (end-of-frame routines).
    virtual void OnEndOfFrame() {}
};

}  // namespace engine
