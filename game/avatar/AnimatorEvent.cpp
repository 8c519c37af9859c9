/*
 * Answers a clip's showParticle event by switching on the first Muzzle object found below, then
 * starts a routine that switches it off after as many seconds as the event's float parameter
 * gives.
 */
#include "game/avatar/AnimatorEvent.h"

#include "engine/scene/GameObject.h"
#include "game/avatar/Muzzle.h"

namespace Marova {

void AnimatorEvent::showParticle(float dt) {
    auto* muzzle = GetGameObject()->GetComponentInChildren<Muzzle>(true);
    if (!muzzle) return;
    engine::GameObject* go = muzzle->GetGameObject();
    go->SetActive(true);
    StartRoutine(HideLater(go, dt));
}

engine::Routine AnimatorEvent::HideLater(engine::GameObject* go, float dt) {
    // The muzzle may be destroyed during the wait, so a Ref is kept across it instead of the bare
    // pointer.
    engine::Ref<engine::GameObject> target(go);
    co_await engine::Wait(dt);
    if (engine::GameObject* g = target.Get()) g->SetActive(false);
}

bool AnimatorEvent::OnAnimationEvent(const std::string& method, const engine::AnimationEventArg& arg) {
    if (method != "showParticle") return false;
    showParticle(arg.floatParameter);
    return true;
}

}  // namespace Marova
