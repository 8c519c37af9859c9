#pragma once
// A locked hex tile: its entry stays hidden until every prerequisite tile is open; while the hero
// stays in the entry it pays one step every 0.1 s (after 0.3 s), saving the record after each, and
// when all is paid it opens: the world learns of it (UnlockHexEventArgs) and the tile goes away.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "game/world/EntityUnlockable.h"

namespace Marova {

class UnlockHexEventArgs;

class EntityHexItem : public EntityUnlockable {
    MAROVA_COMPONENT(EntityHexItem)
public:
    static constexpr float m_wait = 0.1f;
    static constexpr float m_preWait = 2.f;
    static constexpr float FirstWait = 0.3f;
    static constexpr const char* UnlockBurstAsset = "TX_Scenes/TX_JieSuo";

    MapHexItemPtr mapHexItem;
    bool m_subEvent = false;
    HexItemInfo m_hexItemInfo;

    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool IsValid() const override;

    void TriggerEnter(engine::Collider* collider) override;
    void TriggerExit(engine::Collider* collider) override;
    void StopUnlock();
    void SaveProgress();
    // The cost panel: made at show (visible once the entry is), refreshed after each step and with
    // the hero's distance, removed when the tile goes.
    void InitBar();
    void UpdateUI() override;
    void SetUIVisible(bool visible);
    void OnUnlockHexItem(void* sender, const UnlockHexEventArgs& e);

    // The cover's sinking animation and burst, then UnlockHex (straight away without a cover).
    void PreUnlockHex();
    void UnlockHex();

private:
    engine::Routine UnlockingHex();
    void SetEntryActive(bool active);

    engine::RoutineId unlocking_ = 0;
    std::map<EnumMaterial, MaterialItem> uiInfo_;  // the panel's contents, kept between refreshes
    bool openPending_ = false;  // paid in full; opened from the update, not inside the routine
};

}  // namespace Marova
