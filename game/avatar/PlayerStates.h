#pragma once
// The hero's five states. Each frame the current state tests its transitions in a fixed order and
// the first that applies wins; the farm state watches neither monsters nor the desert.
#include "game/avatar/Player.h"

namespace Marova {

class PlayerStateBase : public Player::State {
public:
    Player* owner = nullptr;
    void OnEnter(Player::FsmT& fsm) override { owner = fsm.Owner(); }
    void OnLeave(Player::FsmT&, bool) override { owner = nullptr; }
    void OnDestroy(Player::FsmT&) override { owner = nullptr; }
};

class PlayerIdleState : public PlayerStateBase {
public:
    void OnEnter(Player::FsmT& fsm) override;
    void OnUpdate(Player::FsmT& fsm, float elapsed, float realElapsed) override;
};

class PlayerFarmState : public PlayerStateBase {
public:
    void OnEnter(Player::FsmT& fsm) override;
    void OnUpdate(Player::FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Player::FsmT& fsm, bool isShutdown) override;
};

class PlayerFightState : public PlayerStateBase {
public:
    float fightTS = 0;  // seconds since the last shot
    void OnEnter(Player::FsmT& fsm) override;
    void OnUpdate(Player::FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Player::FsmT& fsm, bool isShutdown) override;
};

class PlayerDeadState : public PlayerStateBase {
public:
    float m_reborn = 0;
    void OnEnter(Player::FsmT& fsm) override;
    void OnUpdate(Player::FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Player::FsmT& fsm, bool isShutdown) override;
};

class PlayerWalkDecertState : public PlayerStateBase {
public:
    float m_inDecertTS = 0;
    void OnEnter(Player::FsmT& fsm) override;
    void OnUpdate(Player::FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Player::FsmT& fsm, bool isShutdown) override;
};

}  // namespace Marova
