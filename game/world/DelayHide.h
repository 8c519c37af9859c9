#pragma once
// Destroys its own object after a delay, optionally sliding it somewhere first (tutorial props).
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Marova {

class DelayHide : public engine::Component {
    MAROVA_COMPONENT(DelayHide)
public:
    void hideMe(float delayTime);
    void lanMaterTo(float delayTime, engine::Vector3 toPos);

private:
    engine::Routine DestroyAfter(float delayTime);
};

}  // namespace Marova
