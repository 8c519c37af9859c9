#pragma once
// The hero's entity logic: fight values, the state machine, gathering, shooting, regions and the
// guidance arrow. Entity 999; every other part reaches it through the entity manager.
// The hero entity follows its body (the scene's "role/puppet", handed over in the show record);
// its children are "Targetter" (the reach), "zhufa" (the boat, with the anchor "shipPoint"),
// "Desert" (two effect children), "Arrow" and a Muzzle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "framework/fsm/Fsm.h"
#include "game/data/Enums.h"
#include "game/world/EntityLogicEx.h"

namespace framework {
class Entity;
class FsmManager;
}

namespace Marova {

class EntityBullet;
class EntityMonster;
class EquipModelChangeEventArgs;
class EquipValueChangeEventArgs;
class LostBar;
class MovingSphere;
class PlayerActionEventArgs;
class Puppet;
class ShowArrowEventArgs;
class Targetter;
class VolumeCtrl;

class Player : public EntityLogicEx {
    MAROVA_COMPONENT(Player)
public:
    using State = framework::FsmState<Player>;
    using FsmT = framework::Fsm<Player>;
    static constexpr int kEntityId = 999;
    static constexpr int HeatBubbleType = 127;  // type id of the heat bubble's follower

    float AttackInterval = 0;
    float attackRange = 0;
    float Attack = 0;
    float Hp = 0;
    float maxHp = 0;
    float Defend = 0;
    PlayerStatus playerStatus = PlayerStatus::Idle;

    engine::Ref<EntityMonster> monster;
    engine::Vector3 monsterPos{0};
    engine::Ref<engine::GameObject> m_role;
    engine::Ref<VolumeCtrl> m_volume;
    float m_recoverTS = 0;
    float m_movingTS = 0;
    EnumFarmEquip currentFarmotion = EnumFarmEquip::None;
    engine::Ref<LostBar> lostBar;
    engine::Ref<engine::Transform> m_dialog;
    engine::Ref<engine::Transform> shipPoint;
    engine::Ref<engine::GameObject> currentShip;
    std::string currentModelName;
    framework::Fsm<Player>* fsm = nullptr;
    std::vector<State*> stateList;  // farm, idle, fight, dead, desert
    engine::Ref<Targetter> targetter;
    engine::Ref<MovingSphere> movingSphere;
    engine::Ref<engine::GameObject> puppetObject;
    engine::Ref<engine::GameObject> boatObject;
    engine::Ref<Puppet> animatorPuppet;
    engine::Ref<engine::GameObject> desertPar;
    State* m_farmState = nullptr;

    // The guidance arrow.
    engine::Ref<engine::Transform> m_arrow;
    engine::Ref<engine::Transform> m_candidate;  // where it points; others may set it directly
    std::vector<framework::Entity*> m_entityList;
    EnumEntity m_preEntityId = EnumEntity::None;
    std::string m_preGroupName;
    int m_preDataId = -1;

    float HPRatio() const { return maxHp == 0 ? 0.f : Hp / maxHp; }
    bool hasTarget() const;
    State* farmState() const { return m_farmState; }
    // The current state's class name ("PlayerIdleState", ...); empty before the machine runs.
    const char* StateName() const;

    // Entity hooks.
    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The arrow follows in the scene objects' own pass.
    void Update() override;
    void OnDestroy() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

    // Fight values.
    void initFightValue();
    void initAttackValues();
    void playerChangeAttack(void* sender, const EquipValueChangeEventArgs& e);

    // Damage from a foreign bullet that touched the reach: at least 1 after defence.
    void AcquireBulletTarget(EntityBullet* bullet);
    // Full damage, no defence (melee hits call this directly).
    void DecreaseHP(float damage);
    void Recover(float es, float res = 0);
    void ShowHPBar(float offset);
    // Rebirth at the current port, or at the fixed pose.
    void Reset();

    void shotBullet();

    // Gathering.
    void initGatherValue();
    void playerEquip(EnumFarmEquip equipType);
    void equipModelChangeEvent(void* sender, const EquipModelChangeEventArgs& e);
    void StartGathering();
    void DoGather();
    void fishWater();
    void PlayFarmEffect();
    void OnAnimationEvents(const std::string& eventName);

    // Regions and boat.
    void InitLost();
    void ShowHot();
    void HideHot();
    void ShowLostBar(float progress = 1);
    void HideLostBar();
    void AreasChange();
    void initShipModel();
    void playerActionEvent(void* sender, const PlayerActionEventArgs& e);
    void showShipModel();

    bool IsInDecert() const;
    // The monster distance the fight state tests: a ray against the monsters' layer, else straight.
    float MonsterDistance(EntityMonster& m) const;
    // The first live monster whose body is within attackRange, or null.
    EntityMonster* FindMonsterInRange() const;
    // Turns the animated model on the tangent plane towards a point.
    void FaceModelTowards(engine::Vector3 target) const;
    void PlaySound(const char* name) const;

    // Arrow.
    void initArrow();
    void ShowArrowEvent(void* sender, const ShowArrowEventArgs& e);
    void ResetArrow(EntityLogicEx* logicEx);
    void HideArrow();
    void UpdateArrow();

    // The hero's logic, when the hero is shown.
    static Player* Find();

private:
    engine::Routine Sync();
    void Subscribe();
    void Unsubscribe();
    void PointAtSerial(int serialId);
    void PointAtNearest(const std::string& groupName, int dataId, EnumEntity entityId);
    engine::Transform* Body() const;

    int puppetListener_ = 0;
    std::weak_ptr<void> fsmAlive_;  // the machine goes with its manager
    // The manager that made the machine: at shutdown the entry points are cleared before the hero goes.
    framework::FsmManager* fsmManager_ = nullptr;
    bool subscribed_ = false;
    int shipLoadSerial_ = 0;  // the last boat load asked for; older answers are dropped
    std::string shipPointPath_;
};

}  // namespace Marova
