/*
 * Writes a log line when the animator enters and when it leaves the state this behaviour sits on.
 */
#include "game/avatar/FightBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Marova {

void FightBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // The object's name tells which animator started.
    engine::Log::Info("On Attack Enter " + animator.GetGameObject()->Name());
}

void FightBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) {
    engine::Log::Info("On Attack Exit ");
}

}  // namespace Marova
