/*
 * Moves a monster between patrol, fight, dead and show. The status is the request and the change
 * of state follows at a later update: patrol asks for a fight when the hero comes within guard
 * range, fight asks for patrol when he leaves it, and a fatal hit asks for death. Dead waits out
 * the renew interval and passes to show, which leads back to patrol.
 */
#include "game/avatar/MonsterStates.h"

#include <cmath>
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "framework/event/EventManager.h"
#include "framework/random/Random.h"
#include "game/actions/ActionData.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/Player.h"
#include "game/data/CombatRows.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {

namespace {

float MoveSpeedOf(const EntityMonster& m) {
    // A missing row reads as speed 0, the same as a standing monster.
    const DRMonster* row = m.MonsterInfo();
    return row ? row->MoveSpeed() : 0.f;
}

float GuardRangeOf(const EntityMonster& m) {
    const DRMonster* row = m.MonsterInfo();
    return row ? row->GuardRange() : 0.f;
}

}  // namespace

// ---- show -------------------------------------------------------------------------------------

void MonsterShowState::OnUpdate(FsmT& fsm, float, float) {
    EntityMonster& m = *fsm.Owner();
    // Monsters that can walk return at once, wherever the hero is.
    if (MoveSpeedOf(m) > 0) {
        ChangeState<MonsterPatrolState>(fsm);
        return;
    }
    // A standing monster comes back only out of the hero's sight; no hero, no return.
    if (!EntityMonster::HeroTransform() || m.HomeDistanceToHero() <= GuardRangeOf(m)) return;
    if (AnimatorPuppet* p = m.animatorPuppet.Get()) p->SetTrigger("Show");
    ChangeState<MonsterPatrolState>(fsm);
}

// ---- patrol -----------------------------------------------------------------------------------

void MonsterPatrolState::PickPatrolPoint(EntityMonster& m) {
    // Uniform in the unit circle.
    const float angle = framework::Random::Range(0.f, 6.2831853f);
    // The square root evens out the spread; a plain draw would crowd the centre. A draw of 0.25
    // gives radius 0.5, the circle that holds a quarter of the area.
    const float r = std::sqrt(framework::Random::Range(0.f, 1.f));
    const float u = r * std::cos(angle), v = r * std::sin(angle);
    // The offset is taken from home, not from the body, so patrols do not drift away. The point is
    // lifted by 15 before it is projected onto the ground.
    const engine::Vector3 above = m.GetTransform()->TransformPoint({15 * u, 15, 15 * v});
    m.targetPosition = UtilsUtility::ProjectToSphere(above);
    m.SetDestination(m.targetPosition);
}

void MonsterPatrolState::OnEnter(FsmT& fsm) {
    EntityMonster& m = *fsm.Owner();
    // Undoes what death left behind: Reset hid the body, and the dead state switched the agent
    // off.
    if (engine::Transform* body = m.puppet.Get()) body->GetGameObject()->SetActive(true);
    if (AnimatorPuppet* p = m.animatorPuppet.Get()) p->SetAnimationKey("IsMoving", true);
    m.SetAgentEnabled(true);
    m.SetAgentStopped(false);
    PickPatrolPoint(m);
}

void MonsterPatrolState::OnUpdate(FsmT& fsm, float, float) {
    EntityMonster& m = *fsm.Owner();
    // Tested first, with a return, so the range test at the end cannot overwrite a death with
    // Fighting.
    if (m.m_status == MonsterStatus::Dead) {
        ChangeState<MonsterDeadState>(fsm);
        return;
    }
    if (m.m_status == MonsterStatus::Fighting) {
        ChangeState<MonsterFightState>(fsm);
        return;
    }
    m.ApplyPendingDestination();
    // Slow monsters wander from point to point; the others walk to their first point and stay.
    if (MoveSpeedOf(m) < 1 && m.AgentArrived()) PickPatrolPoint(m);
    if (EntityMonster::HeroTransform() && m.HomeDistanceToHero() <= GuardRangeOf(m)) m.m_status = MonsterStatus::Fighting;
}

// ---- fight ------------------------------------------------------------------------------------

void MonsterFightState::OnEnter(FsmT& fsm) {
    EntityMonster& m = *fsm.Owner();
    m.SetAgentStopped(false);
    if (engine::Transform* hero = EntityMonster::HeroTransform()) m.SetDestination(hero->Position());
    const DRMonster* row = m.MonsterInfo();
    // AttackSpeed is a wait, not a rate. Starting at the full wait makes the first blow come
    // early: with 2, the first update in range fails 2 > 2 and adds its time, and the next one
    // passes.
    fightTS = row ? row->AttackSpeed() : 0.f;
    updateInterval = 0;
}

void MonsterFightState::OnUpdate(FsmT& fsm, float elapsed, float) {
    EntityMonster& m = *fsm.Owner();
    if (m.m_status == MonsterStatus::Dead) {
        ChangeState<MonsterDeadState>(fsm);
        return;
    }
    if (m.m_status == MonsterStatus::Patrol) {
        ChangeState<MonsterPatrolState>(fsm);
        return;
    }
    const DRMonster* row = m.MonsterInfo();
    engine::Transform* hero = EntityMonster::HeroTransform();
    engine::Transform* body = m.puppet.Get();
    // A hero gone from the world counts as out of range.
    if (!row || !hero || !body || m.HomeDistanceToHero() > row->GuardRange()) {
        m.m_status = MonsterStatus::Patrol;
        return;
    }
    m.ApplyPendingDestination();
    if (m.BodyDistanceToHero() > row->AttackRange()) {
        updateInterval += elapsed;
        m.SetAgentStopped(false);
        // Renews the path at intervals instead of at every update of the chase.
        if (updateInterval > kChaseRefresh) {
            updateInterval = 0;
            m.SetDestination(hero->Position());
        }
        // A slow monster that has reached its goal and is still too far away walks to its last
        // patrol point until the next renewal.
        if (row->MoveSpeed() < 1 && m.AgentArrived()) m.SetDestination(m.targetPosition);
        return;
    }
    if (fightTS > row->AttackSpeed()) {
        fightTS = 0;
        body->LookAt(hero->Position(), body->Position());
        const Player* player = Player::Find();
        const bool heroDead = player && player->playerStatus == PlayerStatus::Dead;
        // Against a dead hero the timer restarts and the body turns, but no clip starts, and so no
        // blow falls.
        if (!heroDead)
            if (AnimatorPuppet* p = m.animatorPuppet.Get()) p->SetTrigger("Fight");
    }
    fightTS += elapsed;
    m.SetAgentStopped(true);
}

// ---- dead -------------------------------------------------------------------------------------

void MonsterDeadState::OnEnter(FsmT& fsm) {
    EntityMonster& m = *fsm.Owner();
    m.SetAgentStopped(true);
    m.SetAgentEnabled(false);
    if (AnimatorPuppet* p = m.animatorPuppet.Get()) {
        p->SetAnimationKey("IsMoving", false);
        p->SetTrigger("Dead");
    }
    const DRMonster* row = m.MonsterInfo();
    if (!row) return;
    // The material and the kill are credited on entering this state, once per death, without
    // waiting for the clip.
    if (GameEntry::PlayerAction) GameEntry::PlayerAction->fightGetMat(row->DropMaterial());
    if (GameEntry::Event) {
        auto action = std::make_shared<ActionData>();
        action->monsterId = static_cast<EnumMonster>(row->Id());
        action->number = 1;
        GameEntry::Event->Fire(&m, PlayerActionEventArgs::Create(EnumActionType::KillMonster, std::move(action)));
    }
}

void MonsterDeadState::OnUpdate(FsmT& fsm, float elapsed, float) {
    EntityMonster& m = *fsm.Owner();
    const DRMonster* row = m.MonsterInfo();
    // Without a row there is no interval to wait for, so the state is left at once.
    if (!row || reviveTS >= static_cast<float>(row->RenewInterval())) {
        m.m_status = MonsterStatus::Patrol;
        ChangeState<MonsterShowState>(fsm);
        return;
    }
    reviveTS += elapsed;
}

void MonsterDeadState::OnLeave(FsmT& fsm, bool) {
    // Cleared here so that the next death waits its full interval.
    reviveTS = 0;
    // A return before the death clip ended never saw its "dead" event: heal here instead, or
    // the monster would come back with nothing to lose.
    EntityMonster& m = *fsm.Owner();
    if (const DRMonster* row = m.MonsterInfo(); row && m.hp <= 0) m.hp = row->Hp();
}

}  // namespace Marova
