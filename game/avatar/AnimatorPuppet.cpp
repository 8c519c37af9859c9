/*
 * Forwards triggers and flags to the animator found in Awake and raises the clips' "fight" and
 * "dead" events to the listeners; without an animator the calls do nothing to the body.
 */
#include "game/avatar/AnimatorPuppet.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Marova {

void AnimatorPuppet::Awake() {
    animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
}

void AnimatorPuppet::SetTrigger(std::string_view key) {
    if (animator) animator->SetTrigger(key);
}

void AnimatorPuppet::SetAnimationKey(std::string_view key, bool isOn) {
    // Kept even when isOn is false; Reset lowers this last key and no earlier one.
    c_stateKey = std::string(key);
    if (animator) animator->SetBool(key, isOn);
}

void AnimatorPuppet::Reset() {
    if (!animator) return;
    if (!c_stateKey.empty()) animator->SetBool(c_stateKey, false);
    // Zero time: the lowered flag takes effect without moving the clips on.
    animator->Update(0);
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
