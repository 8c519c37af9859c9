/*
 * Holds a monster's hit points and status and gives the state machine its tools: distances to the
 * hero, control of the nav agent, and attacks. OnShow takes in the row, fills the hit points and
 * starts the machine on patrol. Bullets reach BeAttack through the trigger, while the animation
 * clips call back by name into Attack and Reset. The status field links the two sides: BeAttack
 * just marks the monster dead, and the running state acts on that mark at its next update. OnHide
 * and OnDestroy end the event subscription and drop the machine.
 */
#include "game/avatar/EntityMonster.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "game/avatar/AnimatorPuppet.h"
#include "game/avatar/EntityBullet.h"
#include "game/avatar/MonsterStates.h"
#include "game/avatar/Player.h"
#include "game/data/CombatRows.h"
#include "game/data/Enums.h"
#include "game/progress/PlayerHero.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/SoundExtension.h"
#include "game/world/EntityExtension.h"
#include "game/world/FightBarComponent.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HexSummary.h"
#include "game/world/Trigger.h"

namespace Marova {

namespace {

// Every monster gets a machine of its own, named by a fresh identifier (not drawn from the shared
// random source, so that naming machines leaves the game's random sequence alone).
std::string NewFsmName() {
    // Uniqueness rests on the counter, printed whole as the last group; the multiply and shift
    // steps merely scatter the first two groups. The longest text is 8 + 1 + 4 + 1 + 16 = 30
    // characters, so it fits the buffer.
    static std::uint64_t counter = 0;
    std::uint64_t z = ++counter * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    char text[48];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%012llx", static_cast<unsigned long long>(z >> 32),
                  static_cast<unsigned long long>(z & 0xffffu), static_cast<unsigned long long>(counter));
    return text;
}

}  // namespace

// ---- entity hooks -----------------------------------------------------------------------------

void EntityMonster::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    engine::Transform* t = GetTransform();
    // Body, animator and agent all hang on the first child. An entity without children leaves them
    // unset, which is why the methods below test each one before use.
    if (t->ChildCount() > 0) puppet = t->GetChild(0);
    if (engine::Transform* body = puppet.Get()) {
        animatorPuppet = body->GetGameObject()->GetComponent<AnimatorPuppet>();
        m_agent = body->GetGameObject()->GetComponent<engine::NavMeshAgent>();
    }
    if (engine::NavMeshAgent* agent = m_agent.Get()) agent->updateRotation = true;
    MakeFsm();
}

// Called from both OnInit and OnShow. The first show finds the machine made at init; a later one
// finds none, because OnHide dropped it, and gets a new one under a new name.
void EntityMonster::MakeFsm() {
    if (fsm || !GameEntry::Fsm) return;
    fsmName_ = NewFsmName();
    fsm = GameEntry::Fsm->CreateFsm<EntityMonster, MonsterShowState, MonsterFightState, MonsterPatrolState,
                                    MonsterDeadState>(fsmName_, this);
    // Kept as a weak pointer, so DropFsm can tell whether the manager's machines still exist
    // before it touches one.
    fsmAlive_ = GameEntry::Fsm->AliveToken();
    stateList.clear();
    if (fsm) stateList = fsm->States();
}

// Once the token has expired the machine is no longer ours to destroy, so just the pointer is
// cleared. A second call finds fsm null and does nothing, which lets OnDestroy follow OnHide.
void EntityMonster::DropFsm() {
    if (fsm && !fsmAlive_.expired() && GameEntry::Fsm) GameEntry::Fsm->DestroyFsm<EntityMonster>(fsmName_);
    fsm = nullptr;
    stateList.clear();
}

void EntityMonster::OnShow(framework::UserData* userData) {
    EntityTriggerable::OnShow(userData);
    // Data of another type casts to null, and MonsterInfo then returns no row. Both cases leave by
    // the return below, before the machine is started or an event subscribed.
    m_MonsterData = std::dynamic_pointer_cast<MonsterEntityData>(m_EntityData);
    const DRMonster* row = MonsterInfo();
    if (!row) {
        m_MonsterData.reset();
        return;
    }
    // Must be reset before the machine starts: a pooled instance that died earlier would otherwise
    // go from patrol straight to the dead state.
    m_status = MonsterStatus::Patrol;
    hp = row->Hp();
    hasPendingDestination_ = false;
    // A pooled instance may come back with its body anywhere.
    if (engine::Transform* body = puppet.Get()) {
        body->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
        body->GetGameObject()->SetActive(true);
    }
    if (AnimatorPuppet* p = animatorPuppet.Get()) {
        // A show that follows another without a hide would otherwise leave two listeners, and each
        // "fight" event would strike twice.
        if (listenerHandle_) p->RemoveListener(listenerHandle_);
        listenerHandle_ = p->AddListener([this](const std::string& name) { AnimationEvents(name); });
    }
    SetAgentEnabled(true);
    MakeFsm();
    // A fresh monster begins on patrol; the show state is entered from the dead state, on a
    // return.
    if (fsm) fsm->Start<MonsterPatrolState>();
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &EntityMonster::OnUnlockHexItem);
        subscribed_ = true;
    }
}

void EntityMonster::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityTriggerable::OnHide(isShutdown, userData);
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &EntityMonster::OnUnlockHexItem);
    subscribed_ = false;
    // The listener captures this, so it must not outlive the show.
    if (AnimatorPuppet* p = animatorPuppet.Get(); p && listenerHandle_) p->RemoveListener(listenerHandle_);
    listenerHandle_ = 0;
    DropFsm();
}

void EntityMonster::OnDestroy() {
    // Covers an entity destroyed without being hidden first. After a hide, the cleared flag and
    // the null machine turn both steps into no-ops.
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &EntityMonster::OnUnlockHexItem);
    subscribed_ = false;
    DropFsm();
    EntityTriggerable::OnDestroy();
}

bool EntityMonster::CheckValid() const {
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* e = GetEntity();
    // Comparing the manager's entry with our own entity also rules out an id that now belongs to
    // another one.
    if (!em || !e || em->GetEntity(e->Id()) != e) return false;
    return m_status != MonsterStatus::Dead;
}

// 30 of 40 points give 0.75. A missing row or a maximum of zero gives 0 instead of a division by
// zero.
float EntityMonster::HPRatio() const {
    const DRMonster* row = MonsterInfo();
    return row && row->Hp() != 0 ? hp / row->Hp() : 0.f;
}

// ---- events -----------------------------------------------------------------------------------

void EntityMonster::OnUnlockHexItem(void*, const UnlockHexEventArgs& e) {
    // Hexes opened on other maps do not touch this monster's surface.
    if (!m_MonsterData || !e.hexSummary || e.hexSummary->mapId != m_MonsterData->mapId) return;
    RebuildSurface();
}

// Newly opened water of the monster's part becomes walkable.
void EntityMonster::RebuildSurface() {
    engine::GameObject* target = m_MonsterData ? m_MonsterData->target.Get() : nullptr;
    if (!target) return;
    if (auto* surface = target->GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
}

// The blow falls when the clip reaches its event, not when the fight state triggers the clip.
// Attack is virtual, so a subclass changes the blow without touching this dispatch. Other names
// are ignored.
void EntityMonster::AnimationEvents(const std::string& name) {
    if (name == "dead")
        Reset();
    else if (name == "fight")
        Attack();
}

void EntityMonster::TriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (const Trigger* t = other->GetGameObject()->GetComponent<Trigger>(); t && t->ownerEntiyId == Id()) return;
    engine::Transform* parent = other->GetTransform()->Parent();
    // The bullet component is looked for on the collider's parent, so a collider without such a
    // parent, or a bullet without data, does no harm.
    const EntityBullet* bullet = parent ? parent->GetGameObject()->GetComponent<EntityBullet>() : nullptr;
    const BulletEntityData* data = bullet ? bullet->GetEntityData() : nullptr;
    if (data) BeAttack(data->bulletInfo.damage);
}

// ---- fight ------------------------------------------------------------------------------------

void EntityMonster::BeAttack(float damage) {
    const DRMonster* row = MonsterInfo();
    // Zero is what a fatal hit leaves behind, so further bullets neither draw bars nor mark the
    // monster again until its points are refilled.
    if (!row || hp == 0) return;
    // With a defence of 4, damage 10 costs 6 points. Damage 3 costs 0, since the floor keeps a
    // weak hit from healing, yet the bar and the number still appear.
    const float loss = std::max(0.f, damage - row->Defend());
    // Taken before the loss, so that the bar gets both its old and its new level.
    const float fromRatio = HPRatio();
    hp -= loss;
    // The bar and the number ride 5 units above the body, which wanders away from the entity.
    auto data = std::make_shared<EntityDataFollower>(Id(), TypeId());
    data->Follow = puppet.Get();
    data->Offset = engine::Vector3(0, 5, 0);
    // Without a body to follow, the bar stands at the entity's home.
    if (!data->Follow) data->Position = GetTransform()->Position();
    if (HPBarComponent* bars = GameEntry::HPBar) bars->ShowHPBar(data, fromRatio, HPRatio(), 1);
    if (FightBarComponent* numbers = GameEntry::fightBar)
        numbers->ShowBar(data, static_cast<std::int32_t>(-loss), false);
    if (hp <= 0) {
        // Sets exactly 0, the value the test at the top of this method relies on.
        hp = 0;
        m_status = MonsterStatus::Dead;
    }
}

// The points are refilled but the status stays Dead, so the monster remains out of play until the
// dead state has waited its time. Entering patrol makes the body visible again.
void EntityMonster::Reset() {
    engine::Transform* body = puppet.Get();
    if (body) {
        body->GetGameObject()->SetActive(false);
        body->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    }
    if (const DRMonster* row = MonsterInfo()) hp = row->Hp();
}

void EntityMonster::PlayFightSound(const std::string& soundName) {
    // A missing or muted sound group plays nothing.
    if (GameEntry::Sound && !SoundExtension::IsMuted(*GameEntry::Sound, "Sound"))
        SoundExtension::PlaySound(*GameEntry::Sound, soundName);
}

void EntityMonster::Attack() {
    const int id = m_EntityData ? m_EntityData->DataId : -1;
    // The sound's name is the enum name of the data id with "Fight" appended, so sound names must
    // keep to that pattern.
    PlayFightSound(EnumToString(static_cast<EnumMonster>(id)) + "Fight");
    const DRMonster* row = MonsterInfo();
    if (!row) return;
    if (row->AttackType() == 1) {
        FireBullet(static_cast<int>(EnumEntity::OctopusAttBullet));
        return;
    }
    // Every attack type other than 1 hits the hero directly. The range was tested when the fight
    // state started the clip and is not tested again here.
    if (Player* hero = Player::Find()) hero->DecreaseHP(row->Attack());
}

void EntityMonster::FireBullet(int bulletTypeId) {
    const DRMonster* row = MonsterInfo();
    engine::Transform* body = puppet.Get();
    engine::Transform* hero = HeroTransform();
    if (!row || !body || !hero || !GameEntry::Event) return;
    auto data = std::make_shared<BulletEntityData>(EntityExtension::GenerateSerialId(), bulletTypeId);
    data->bulletInfo.ownerEntityId = Id();
    data->bulletInfo.damage = row->Attack();
    data->bulletInfo.ignoreMask = GetGameObject()->Layer();
    // The speed comes from the player's hero, not from the monster's row.
    data->bulletInfo.speed = GameEntry::PlayerHero ? GameEntry::PlayerHero->bulletSpeed() : 0.f;
    // Both points are local offsets, so "up" follows the tilt of the body and of the hero. The
    // bullet starts 3 units over the body and aims 1 unit over the hero's origin, as he stands at
    // this moment.
    data->Position = body->TransformPoint({0, 3, 0});
    data->Rotation = body->Rotation();
    data->targetPosition = hero->TransformPoint({0, 1, 0});
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create("EntityBullet", std::move(data)));
}

// ---- shared by the states ---------------------------------------------------------------------

engine::Transform* EntityMonster::HeroTransform() {
    framework::EntityManager* em = GameEntry::Entity;
    framework::Entity* e = em ? em->GetEntity(Player::kEntityId) : nullptr;
    return e ? e->GetTransform() : nullptr;
}

float EntityMonster::HomeDistanceToHero() const {
    engine::Transform* hero = HeroTransform();
    // Infinity fails every "within range" test, so callers need no separate case for a missing
    // hero.
    if (!hero) return std::numeric_limits<float>::infinity();
    return glm::distance(GetTransform()->Position(), hero->Position());
}

// Measured from the wandering body and used for the attack range; the guard range is measured from
// home.
float EntityMonster::BodyDistanceToHero() const {
    engine::Transform* hero = HeroTransform();
    engine::Transform* body = puppet.Get();
    if (!hero || !body) return std::numeric_limits<float>::infinity();
    return glm::distance(body->Position(), hero->Position());
}

// A new point replaces one that is still waiting, so the agent gets the latest.
void EntityMonster::SetDestination(engine::Vector3 point) {
    pendingDestination_ = point;
    hasPendingDestination_ = true;
    ApplyPendingDestination();
}

// Patrol and fight call this again as they update, until the agent is ready. The flag falls before
// the handover, so each point is passed on once.
void EntityMonster::ApplyPendingDestination() {
    engine::NavMeshAgent* agent = m_agent.Get();
    if (!hasPendingDestination_ || !agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
    hasPendingDestination_ = false;
    agent->SetDestination(pendingDestination_);
}

bool EntityMonster::AgentArrived() const {
    const engine::NavMeshAgent* agent = m_agent.Get();
    // While a point is still waiting, the remaining distance would belong to an older path and
    // could report a false arrival.
    if (!agent || hasPendingDestination_) return false;
    return !agent->PathPending() && agent->RemainingDistance() <= 0.1f;
}

void EntityMonster::SetAgentStopped(bool stopped) {
    if (engine::NavMeshAgent* agent = m_agent.Get()) agent->isStopped = stopped;
}

void EntityMonster::SetAgentEnabled(bool on) {
    if (engine::NavMeshAgent* agent = m_agent.Get()) agent->SetEnabled(on);
}

}  // namespace Marova
