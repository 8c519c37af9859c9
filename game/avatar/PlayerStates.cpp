/*
 * Moves the hero between idling, gathering, fighting, dying and crossing the desert. Idle is the
 * hub: it chooses the desert before a monster and a monster before a gathering target, and the
 * other states return to it when their condition ends. Fighting and the desert also lead to death
 * once the hit points are gone. The states share the hero's monster, status and model through
 * owner, which the base class sets on entering and clears on leaving, so the base call comes first
 * in OnEnter and last in OnLeave.
 */
#include "game/avatar/PlayerStates.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Puppet.h"
#include "game/avatar/Targetter.h"

namespace Marova {

namespace {
// The farm and fight states put the model back upright and the tools away when they end.
void ResetModel(Player& p) {
    if (Puppet* puppet = p.animatorPuppet.Get()) {
        // The identity rotation, w first, undoes the turn that FaceModelTowards gave the model.
        puppet->GetTransform()->SetLocalRotation({1, 0, 0, 0});
        puppet->Reset();
    }
}
}  // namespace

const char* Player::StateName() const {
    // The result is never null. A state added to the machine needs its own line here, or its name
    // comes back empty.
    if (!fsm) return "";
    if (fsm->IsInState<PlayerIdleState>()) return "PlayerIdleState";
    if (fsm->IsInState<PlayerFarmState>()) return "PlayerFarmState";
    if (fsm->IsInState<PlayerFightState>()) return "PlayerFightState";
    if (fsm->IsInState<PlayerDeadState>()) return "PlayerDeadState";
    if (fsm->IsInState<PlayerWalkDecertState>()) return "PlayerWalkDecertState";
    return "";
}

// ---- idle -------------------------------------------------------------------------------------

void PlayerIdleState::OnEnter(Player::FsmT& fsm) {
    PlayerStateBase::OnEnter(fsm);
    owner->playerStatus = PlayerStatus::Idle;
    // The desert state hides the boat and does not show it again on leaving, so it reappears here,
    // even when the hero died in between.
    if (engine::GameObject* boat = owner->boatObject.Get()) boat->SetActive(true);
}

void PlayerIdleState::OnUpdate(Player::FsmT& fsm, float, float) {
    Player& p = *owner;
    // The monster is replaced only when one is found, so one set earlier survives this search. If
    // it is out of range by now, the fight state drops it in its first update.
    if (EntityMonster* m = p.FindMonsterInRange()) p.monster = m;
    if (p.IsInDecert()) {
        ChangeState<PlayerWalkDecertState>(fsm);
    } else if (p.monster) {
        ChangeState<PlayerFightState>(fsm);
    } else if (p.hasTarget()) {
        ChangeState<PlayerFarmState>(fsm);
    }
}

// ---- farm -------------------------------------------------------------------------------------

void PlayerFarmState::OnEnter(Player::FsmT& fsm) {
    PlayerStateBase::OnEnter(fsm);
    owner->StartGathering();
    owner->playerStatus = PlayerStatus::Farming;
}

void PlayerFarmState::OnUpdate(Player::FsmT& fsm, float, float) {
    Player& p = *owner;
    Targetter* t = p.targetter.Get();
    MatTargetable* first = t ? t->FirstTarget() : nullptr;
    if (!first) {
        ChangeState<PlayerIdleState>(fsm);
        return;
    }
    // The first target can change while the hero stays in this state. When the new one needs
    // another motion, gathering starts over without a detour through idle.
    if (first->farmMotion != p.currentFarmotion) p.StartGathering();
    p.FaceModelTowards(first->GetTransform()->Position());
}

void PlayerFarmState::OnLeave(Player::FsmT& fsm, bool isShutdown) {
    // The model is reset before the base call because that call clears owner. Owner is already
    // null if the state was destroyed or never entered.
    if (owner) ResetModel(*owner);
    PlayerStateBase::OnLeave(fsm, isShutdown);
}

// ---- fight ------------------------------------------------------------------------------------

void PlayerFightState::OnEnter(Player::FsmT& fsm) {
    PlayerStateBase::OnEnter(fsm);
    fightTS = owner->AttackInterval;  // the first shot comes at once
    // Hides the guidance arrow if this monster is of the kind it was pointing at.
    owner->ResetArrow(owner->monster.Get());
    owner->playerStatus = PlayerStatus::Fighting;
}

void PlayerFightState::OnUpdate(Player::FsmT& fsm, float elapsed, float) {
    Player& p = *owner;
    if (p.Hp <= 0) {
        // Forgotten here so that the idle state does not go straight back to this monster after
        // the rebirth.
        p.monster = nullptr;
        ChangeState<PlayerDeadState>(fsm);
        return;
    }
    if (p.IsInDecert()) {
        ChangeState<PlayerWalkDecertState>(fsm);
        return;
    }
    EntityMonster* m = p.monster.Get();
    // A monster at exactly attackRange is already lost. Idle then looks for another one in its
    // next update.
    if (!m || !m->CheckValid() || p.MonsterDistance(*m) >= p.attackRange) {
        p.monster = nullptr;
        ChangeState<PlayerIdleState>(fsm);
        return;
    }
    engine::Transform* body = m->puppet.Get();
    const engine::Vector3 target = body ? body->Position() : m->GetTransform()->Position();
    p.FaceModelTowards(target);
    // The firing frame adds no time and the surplus is dropped, so shots fall on whole frames.
    // With an interval of 0.5 and frames of 0.2 s, the timer runs 0, 0.2, 0.4, 0.6 and the next
    // shot comes 0.8 s after the last.
    if (p.AttackInterval <= fightTS) {
        fightTS = 0;
        p.monsterPos = target;
        if (Puppet* puppet = p.animatorPuppet.Get()) puppet->startFight();
    } else {
        fightTS += elapsed;
    }
}

void PlayerFightState::OnLeave(Player::FsmT& fsm, bool isShutdown) {
    if (owner) ResetModel(*owner);
    PlayerStateBase::OnLeave(fsm, isShutdown);
}

// ---- dead -------------------------------------------------------------------------------------

void PlayerDeadState::OnEnter(Player::FsmT& fsm) {
    PlayerStateBase::OnEnter(fsm);
    owner->PlaySound("Dead");
    if (Puppet* puppet = owner->animatorPuppet.Get()) puppet->SetTrigger("Dead");
    // Movement stays locked until OnLeave unlocks it.
    if (MovingSphere* ms = owner->movingSphere.Get()) ms->moveable(false);
    owner->playerStatus = PlayerStatus::Dead;
    m_reborn = 0;
}

void PlayerDeadState::OnUpdate(Player::FsmT& fsm, float elapsed, float) {
    Player& p = *owner;
    // "Reborn" comes with the end of the death animation; the rebirth waits one more second.
    if (p.playerStatus == PlayerStatus::Reborn) {
        m_reborn += elapsed;
        if (m_reborn > 1) {
            // Cleared before the rebirth, so a status that stayed at Reborn would wait a full
            // second before the next try. The idle test below runs in the same frame and sees
            // whatever status Reset leaves.
            m_reborn = 0;
            p.Reset();
        }
    }
    if (p.playerStatus == PlayerStatus::Idle) ChangeState<PlayerIdleState>(fsm);
}

void PlayerDeadState::OnLeave(Player::FsmT& fsm, bool isShutdown) {
    if (owner)
        if (MovingSphere* ms = owner->movingSphere.Get()) ms->moveable(true);
    PlayerStateBase::OnLeave(fsm, isShutdown);
}

// ---- desert -----------------------------------------------------------------------------------

void PlayerWalkDecertState::OnEnter(Player::FsmT& fsm) {
    PlayerStateBase::OnEnter(fsm);
    Player& p = *owner;
    p.playerStatus = PlayerStatus::WalkDecert;
    if (engine::GameObject* boat = p.boatObject.Get()) boat->SetActive(false);
    if (Puppet* puppet = p.animatorPuppet.Get()) {
        // An exit trigger left over from the last visit and not yet consumed could end the desert
        // animation at once.
        puppet->ResetTrigger("ExitDecert");
        puppet->SetTrigger("EnterDecert");
    }
    if (engine::GameObject* desert = p.desertPar.Get()) {
        desert->SetActive(true);
        engine::Transform* t = desert->GetTransform();
        if (t->ChildCount() > 0) t->GetChild(0)->GetGameObject()->SetActive(true);
        // The second effect is held back until the heat sets in after two seconds.
        if (t->ChildCount() > 1) t->GetChild(1)->GetGameObject()->SetActive(false);
    }
}

void PlayerWalkDecertState::OnUpdate(Player::FsmT& fsm, float elapsed, float) {
    Player& p = *owner;
    if (p.Hp <= 0) {
        ChangeState<PlayerDeadState>(fsm);
        return;
    }
    if (!p.IsInDecert()) {
        ChangeState<PlayerIdleState>(fsm);
        return;
    }
    m_inDecertTS += elapsed;
    MovingSphere* ms = p.movingSphere.Get();
    // Written every frame while in the desert; OnLeave puts the full speed back.
    if (ms) ms->speedRatio = 0.5f;
    Puppet* puppet = p.animatorPuppet.Get();
    if (m_inDecertTS > 2) {
        p.ShowHot();
        if (puppet) puppet->SetAnimationKey("IsWalkingSlow", true);
        if (engine::GameObject* desert = p.desertPar.Get())
            if (desert->GetTransform()->ChildCount() > 1)
                desert->GetTransform()->GetChild(1)->GetGameObject()->SetActive(true);
        if (m_inDecertTS > 3) {
            // From the third second on, a fifth of the hit points every further second.
            m_inDecertTS = 2;
            // With maxHp at 100 each hit takes 20, the first after about three seconds. Going back
            // to 2 rather than 0 keeps the heat effects on, since the next frame lifts the timer
            // above 2 again. A deadly hit is noticed at the top of the next update.
            p.DecreaseHP(p.maxHp * 0.2f);
        }
    }
    if (puppet) puppet->SetAnimationKey("IsMoving", ms && ms->isMoving);
}

void PlayerWalkDecertState::OnLeave(Player::FsmT& fsm, bool isShutdown) {
    if (Player* p = owner) {
        p->HideLostBar();
        // The next visit starts again with the full two seconds before the heat.
        m_inDecertTS = 0;
        if (Puppet* puppet = p->animatorPuppet.Get()) {
            puppet->SetAnimationKey("IsWalkingSlow", false);
            puppet->SetTrigger("ExitDecert");
            if (puppet->animator) puppet->animator->SetSpeed(1);
        }
        if (MovingSphere* ms = p->movingSphere.Get()) ms->speedRatio = 1;
        if (engine::GameObject* desert = p->desertPar.Get()) desert->SetActive(false);
        p->HideHot();
    }
    PlayerStateBase::OnLeave(fsm, isShutdown);
}

}  // namespace Marova
