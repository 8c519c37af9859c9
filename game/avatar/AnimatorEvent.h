#pragma once
// Called by the clips of the hero's model: flashes the first Muzzle object below for a moment.
#include "engine/routine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Marova {

class AnimatorEvent : public engine::Component, public engine::AnimationEventReceiver {
    MAROVA_COMPONENT(AnimatorEvent)
public:
    // Shows the muzzle object and hides it again after dt seconds.
    void showParticle(float dt);
    bool OnAnimationEvent(const std::string& method, const engine::AnimationEventArg& arg) override;

private:
    engine::Routine HideLater(engine::GameObject* go, float dt);
};

}  // namespace Marova
