#pragma once
// A monster of a revealed world part: the entity stays at home, its first child (the body) moves
// on the nav surface, patrols, chases the hero, attacks, dies and returns.
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/Fsm.h"
#include "game/avatar/CombatData.h"
#include "game/world/EntityTriggerable.h"

namespace engine {
class NavMeshAgent;
}

namespace Marova {

class AnimatorPuppet;
class DRMonster;
class UnlockHexEventArgs;

class EntityMonster : public EntityTriggerable {
    MAROVA_COMPONENT(EntityMonster)
public:
    using MonsterFsm = framework::Fsm<EntityMonster>;

    MonsterStatus m_status = MonsterStatus::Patrol;
    std::shared_ptr<MonsterEntityData> m_MonsterData;
    MonsterFsm* fsm = nullptr;
    std::vector<framework::FsmState<EntityMonster>*> stateList;  // show, fight, patrol, dead
    engine::Vector3 targetPosition{0};                           // the current patrol point
    engine::Ref<engine::Transform> puppet;                       // the body
    engine::Ref<AnimatorPuppet> animatorPuppet;
    engine::Ref<engine::NavMeshAgent> m_agent;
    float hp = 0;

    bool IsValid() const override { return m_status != MonsterStatus::Dead; }
    // Still a live entity of the manager and not dead; the hero fights only such monsters.
    bool CheckValid() const;
    float HPRatio() const;
    // The row of the current show, or null.
    const DRMonster* MonsterInfo() const { return m_MonsterData ? m_MonsterData->monsterInfo : nullptr; }

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnDestroy() override;

    // A bullet entered the trigger: the monster's own are ignored, the others hurt.
    void TriggerEnter(engine::Collider* other) override;
    // On the clip's "fight" event: a melee hit or a bullet, by the row's AttackType.
    virtual void Attack();

    void BeAttack(float damage);
    // Body hidden and back home with full hit points (the death clip's "dead" event).
    void Reset();
    void AnimationEvents(const std::string& name);
    void OnUnlockHexItem(void* sender, const UnlockHexEventArgs& e);
    void RebuildSurface();

    // What the states share.
    // The hero's transform (entity 999), or null while the hero is not shown.
    static engine::Transform* HeroTransform();
    // Distance from home (the entity object) to the hero; infinite without a hero.
    float HomeDistanceToHero() const;
    float BodyDistanceToHero() const;
    // The agent's destination. It is kept until the agent stands on a baked surface (the part's
    // surface is built a moment after the monster appears), then handed over.
    void SetDestination(engine::Vector3 point);
    void ApplyPendingDestination();
    // No path planned or waiting, and at most 0.1 left to walk.
    bool AgentArrived() const;
    void SetAgentStopped(bool stopped);
    void SetAgentEnabled(bool on);

protected:
    void PlayFightSound(const std::string& soundName);
    // Builds and asks the level to show a bullet of that type from above the body to the hero.
    void FireBullet(int bulletTypeId);

private:
    void MakeFsm();
    void DropFsm();

    std::string fsmName_;
    std::weak_ptr<void> fsmAlive_;
    int listenerHandle_ = 0;
    bool subscribed_ = false;
    bool hasPendingDestination_ = false;
    engine::Vector3 pendingDestination_{0};
};

}  // namespace Marova
