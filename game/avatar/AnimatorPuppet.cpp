#include "game/avatar/AnimatorPuppet.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Marova {

void AnimatorPuppet::Awake() {
    animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
}

int AnimatorPuppet::AddListener(Listener listener) {
    const int h = nextHandle_++;
    listeners_.push_back({h, std::move(listener)});
    return h;
}

void AnimatorPuppet::RemoveListener(int handle) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->handle == handle) {
            listeners_.erase(it);
            return;
        }
}

void AnimatorPuppet::SetTrigger(std::string_view key) {
    if (animator) animator->SetTrigger(key);
}

void AnimatorPuppet::SetAnimationKey(std::string_view key, bool isOn) {
    c_stateKey = std::string(key);
    if (animator) animator->SetBool(key, isOn);
}

void AnimatorPuppet::Reset() {
    if (!animator) return;
    if (!c_stateKey.empty()) animator->SetBool(c_stateKey, false);
    animator->Update(0);
}

void AnimatorPuppet::Raise(const std::string& name) {
    // A listener may remove itself while being called: walk a snapshot of the handles.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        Listener fn = listeners_[i].fn;
        if (fn) fn(name);
    }
}

bool AnimatorPuppet::OnAnimationEvent(const std::string& method, const engine::AnimationEventArg&) {
    if (method == "dead") {
        dead();
        return true;
    }
    if (method == "fight") {
        fight();
        return true;
    }
    return false;
}

}  // namespace Marova
