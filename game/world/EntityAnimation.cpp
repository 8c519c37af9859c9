/*
 * Hides an animated entity once its clip length has elapsed in update time; each show restarts the
 * countdown, so a reused instance gets a full run.
 */
#include "game/world/EntityAnimation.h"

#include "engine/anim/Animation.h"
#include "framework/entity/EntityManager.h"
#include "game/shell/GameEntry.h"

namespace Marova {

void EntityAnimation::OnInit(framework::UserData* userData) {
    EntityLogicEx::OnInit(userData);
    childAnimation = GetGameObject()->GetComponentInChildren<engine::Animation>(true);
}

void EntityAnimation::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    const engine::AnimationClip* clip = childAnimation ? childAnimation->Clip() : nullptr;
    // With no clip the countdown is 0 and the first update hides the entity.
    hideIn_ = clip ? clip->length : 0;
}

void EntityAnimation::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (hideIn_ < 0) return;
    hideIn_ -= elapseSeconds;
    if (hideIn_ <= 0) {
        // Unscheduled before hiding, so later updates return early.
        hideIn_ = -1;
        Hide();
    }
}

void EntityAnimation::Hide() {
    if (GameEntry::Entity && GetEntity()) GameEntry::Entity->HideEntity(GetEntity());
}

}  // namespace Marova
