#include "engine/tween/TweenData.h"

namespace engine::tween_detail {

void TweenData::Reset() {
    ++generation;
    kind = Kind::Value;
    type = ValueType::Float;
    prop = Prop::Custom;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    killed = nested = started = captured = applied = completeFired = false;
    ignoreTimeScale = relative = fromMode = false;
    playing = autoKill = seqInclusive = true;
    loops = 1;
    completedLoops = 0;
    vibrato = 10;
    delay = delayElapsed = duration = time = 0;
    seqLoop = 0;
    seqPos = lastStart = 0;
    target = nullptr;
    targetObject = nullptr;
    token.reset();
    transform = nullptr;
    start = end = change = param = Vector4(0);
    elasticity = 1;
    randomness = 90;
    fadeOut = true;
    path = PathOptions{};
    curve.reset();
    getter = nullptr;
    setter = nullptr;
    points.clear();
    spline.Clear();
    items.clear();  // destroys the callbacks, keeps the capacity
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

}  // namespace engine::tween_detail
