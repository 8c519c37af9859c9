#pragma once
// One-shot animated effect: hides itself when its clip has played once.
#include "game/world/EntityLogicEx.h"

namespace Marova {

class EntityAnimation : public EntityLogicEx {
    MAROVA_COMPONENT(EntityAnimation)
public:
    engine::Animation* childAnimation = nullptr;

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Hide();

private:
    float hideIn_ = -1;  // seconds left; below 0 when nothing is scheduled
};

}  // namespace Marova
