#pragma once
// A small flying piece of material: thrown out of a gathered node and then drawn to the hero, or
// flown from the hero to a tile being paid. It spins while it flies and hides when it arrives.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/world/EntityData.h"
#include "game/world/EntityLogicEx.h"

namespace Marova {

class CoralChip : public EntityLogicEx {
    MAROVA_COMPONENT(CoralChip)
public:
    static constexpr float kSpinDegreesPerSecond = 540;

    std::shared_ptr<CoralChipEntityData> dataFollow;
    engine::Vector3 toPos{0};  // spin axis, and the outward throw of a gathered chip

    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void gather();
    void toTarget(float speed);
    void unlock();

private:
    engine::Vector3 TargetOf() const;
    // Flies the quadratic path to `end`; a chip already there arrives at once.
    void FlyTo(engine::Vector3 end, float centerCtl, float duration, bool thenToTarget);
    void Arrive();
};

}  // namespace Marova
