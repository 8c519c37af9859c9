/*
 * Both entry points start a routine that waits and then destroys the object; the sliding one gives
 * its move the same duration, so arrival and removal coincide.
 */
#include "game/world/DelayHide.h"

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Marova {

engine::Routine DelayHide::DestroyAfter(float delayTime) {
    co_await engine::Wait(delayTime);
    if (engine::World* w = engine::World::Current()) w->Destroy(GetGameObject());
}

void DelayHide::hideMe(float delayTime) { StartRoutine(DestroyAfter(delayTime)); }

void DelayHide::lanMaterTo(float delayTime, engine::Vector3 toPos) {
    engine::Tweens::Move(GetGameObject()->GetTransform(), toPos, delayTime);
    StartRoutine(DestroyAfter(delayTime));
}

}  // namespace Marova
