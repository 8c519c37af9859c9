#pragma once
// The four states of a monster's machine. The status field (set by the hits, the patrol search
// and the fight) says where the machine goes next; each state tests it first every frame.
#include "game/avatar/EntityMonster.h"

namespace Marova {

using MonsterState = framework::FsmState<EntityMonster>;

// Back from death: a moving monster patrols at once, a standing one waits until the hero has left.
class MonsterShowState : public MonsterState {
public:
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
};

class MonsterPatrolState : public MonsterState {
public:
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
    // A point up to 15 units from home, dropped onto the ground; the agent walks there.
    static void PickPatrolPoint(EntityMonster& monster);
};

class MonsterFightState : public MonsterState {
public:
    float fightTS = 0;
    float updateInterval = 0;
    // Seconds between refreshes of the chase destination.
    static constexpr float kChaseRefresh = 2.f;

    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
};

class MonsterDeadState : public MonsterState {
public:
    float reviveTS = 0;

    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(FsmT& fsm, bool isShutdown) override;
};

}  // namespace Marova
