#pragma once
// The storm gate: the locked hex "StormSea_0", paid for like every locked hex, but guarded by the
// octopus (HexGuard on "Earth/StormSea/StormSea_0"). The first entry only brings its warning (2 s);
// paying starts after it, and when the gate opens the octopus runs off. Without the octopus in the
// scene it is a plain locked hex with its label.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/world/EntityUnlockable.h"

namespace Marova {

class HexGuard;
class UIItemForm;
class UnlockHexEventArgs;

class EntityGuard : public EntityUnlockable {
    MAROVA_COMPONENT(EntityGuard)
public:
    static constexpr const char* OctopusPath = "Earth/StormSea/StormSea_0";
    static constexpr float m_preWait = 2.f;  // the warning
    static constexpr float m_wait = 0.1f;    // between payments
    static constexpr float FirstWait = 0.3f;  // before the first payment
    static constexpr float HintTime = 2.f;

    MapHexItemPtr mapItem;
    bool m_preLocked = false;     // the octopus still blocks
    bool m_preUnlocking = false;  // its warning runs
    engine::Ref<engine::Transform> m_relateTransform;
    bool m_subEvent = false;  // waiting for prerequisite hexes
    HexItemInfo m_hexItemInfo;
    engine::Ref<engine::Transform> m_dialog;
    int m_barId = -1;

    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool IsValid() const override;

    void TriggerEnter(engine::Collider* collider) override;
    void TriggerExit(engine::Collider* collider) override;
    void StartUnlock();
    void StopUnlock();

    void ShowHint();
    void HideHint();
    void InitBar();
    void UpdateUIProgress();
    void UpdateUI() override;
    void RemoveBar();
    UIItemForm* Bar() const;
    // Paid so far of the first condition's material, "/", its total.
    std::string ProgressText() const;

    void UnlockHex();
    void SaveProgress();
    void OnUnlockHexItem(void* sender, const UnlockHexEventArgs& e);

    HexGuard* Octopus() const;

private:
    engine::Routine Warning();
    engine::Routine Paying();
    void StartPaying();
    void SetEntryActive(bool active);
    void Bubble(const char* textKey);

    engine::RoutineId warning_ = 0;
    engine::RoutineId paying_ = 0;
    bool openPending_ = false;
    bool barVisible_ = true;
};

}  // namespace Marova
