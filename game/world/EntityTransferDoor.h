#pragma once
// The transfer door (the altar): rebuilt in stages by standing in its trigger and paying, like a
// tile. Stage 0 repairs the base, stage k + 1 raises the door part k (the children of "active" on
// the door's scene object, in order). The door record keeps the base payments and how many parts
// stand; each part has its own record. Each stage plays a short animation, and payment waits for
// it; the last stage takes the trigger and the label away.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/EntityUnlockable.h"

namespace framework {
template <class T>
class DataTable;
struct HideEntityCompleteEventArgs;
struct ShowEntityFailureEventArgs;
}  // namespace framework

namespace Marova {

class DRAltar;
class UIItemForm;

class EntityTransferDoor : public EntityUnlockable {
    MAROVA_COMPONENT(EntityTransferDoor)
public:
    static constexpr float m_wait = 0.1f;
    static constexpr float FirstWait = 0.3f;
    static constexpr int ParticleTypeId = 504;
    static constexpr const char* PartParticleAsset = "TX_Scenes/TX_ChuanSong_03";
    static constexpr const char* DoorParticleAsset = "TX_Scenes/TX_ChuanSong_02";

    TransferDoorPtr transferDoorData;
    MapItemPtr mapItem;  // the part now being paid
    engine::Ref<engine::Transform> m_relateTransform;
    engine::Ref<engine::Transform> m_activePart;
    bool m_doorUnlocked = false;
    std::int32_t m_particleId = 10;
    bool m_showingAnimation = false;
    int m_barId = -1;
    const framework::DataTable<DRAltar>* m_altarTable = nullptr;

    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool IsValid() const override;

    void TriggerEnter(engine::Collider* collider) override;
    void TriggerExit(engine::Collider* collider) override;
    void StartUnlock();
    void StopUnlock();

    void SetUp();
    void UpdateMapItem();
    void ResetBottom(bool unlockedDoor);
    void OnDoorUnlocked();
    void SaveProgress();
    void SaveItemProgress();

    // "paid/total" of the condition's material in the record; "" without a record.
    static std::string UIProgressStr(const MapItem* mp, const UnlockCondition& condition);
    void InitBar();
    void UpdateUIProgress(const MapItem* mp);
    void UpdateUI() override;
    void ShowUIProgress();
    void HideUIProgress();
    void RemoveBar();
    UIItemForm* Bar() const;

    // A stage is paid: the sound, the records, the action for the tasks, the animation.
    void PreUnlcokHex();
    void UpdateLockInfo();
    // Each answers whether an animation really started (and payment now waits for it).
    bool AnimationBottom();
    bool AnimationPart(int index);
    // A self-hiding particle `up` units above `transform` along its up; its entity id, or 0
    // when nothing could be shown.
    int ShowParticle(const std::string& assetName, engine::Transform* transform, float up);

    int DoorPartCount() const;
    engine::Transform* DoorPart(int index) const;
    // Child 1 of the door's scene object; null when the model has none.
    engine::Transform* Base() const;

private:
    engine::Routine UnlockingHex();
    void OnEntityHide(void* sender, const framework::HideEntityCompleteEventArgs& e);
    void OnEntityShowFailure(void* sender, const framework::ShowEntityFailureEventArgs& e);
    void AnimationEnded();
    const UnlockCondition* FirstCondition() const { return m_conditions.empty() ? nullptr : &m_conditions.front(); }

    engine::RoutineId unlocking_ = 0;
    bool barVisible_ = true;
    bool subscribed_ = false;
};

}  // namespace Marova
