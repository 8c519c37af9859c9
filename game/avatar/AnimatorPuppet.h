#pragma once
// The animation driver of monsters and the octopus: raises one flag at a time on the body's
// animator and passes the clips' "fight" and "dead" events to its listeners.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "game/avatar/AnimationEventListeners.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace Marova {

class AnimatorPuppet : public engine::Component, public engine::AnimationEventReceiver {
    MAROVA_COMPONENT(AnimatorPuppet)
public:
    using Listener = AnimationEventListeners::Listener;

    engine::Animator* animator = nullptr;  // found on this object or below at creation
    std::string c_stateKey;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int handle) { listeners_.Remove(handle); }
    bool HasListeners() const { return !listeners_.Empty(); }

    void SetTrigger(std::string_view key);
    void SetAnimationKey(std::string_view key, bool isOn);
    // Lowers the flag now raised and applies the animator at once.
    void Reset();

    // Clip event entry points.
    void dead() { Raise("dead"); }
    void fight() { Raise("fight"); }

    void Awake() override;
    bool OnAnimationEvent(const std::string& method, const engine::AnimationEventArg& arg) override;

private:
    void Raise(const std::string& name) { listeners_.Raise(name); }
    AnimationEventListeners listeners_;
};

}  // namespace Marova
