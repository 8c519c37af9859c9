#pragma once
// On the fight state of monster animators: notes in the log when an attack starts and ends.
#include "engine/anim/AnimatorStateBehaviour.h"

namespace Marova {

class FightBehaviour : public engine::AnimatorStateBehaviour {
    MAROVA_STATE_BEHAVIOUR(FightBehaviour)
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace Marova
