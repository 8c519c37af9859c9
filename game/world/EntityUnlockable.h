#pragma once
// The shared base of what is paid for by standing on it (tiles, the transfer door, the guard):
// the cost, one payment step and the size of a step's share, the flying chip of a payment, the
// missing-materials tip, the arrow towards a missing material and the bar contents. The video
// offer for a missing material is a hook the offer subsystem fills in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MaterialString.h"

#include "game/world/EntityTriggerable.h"
#include "game/world/MapRecords.h"
#include "game/world/OrderedMap.h"

namespace Marova {

class DRHex;

class EntityUnlockable : public EntityTriggerable {
public:
    static constexpr float m_interval = 0.1f;
    static constexpr float m_minDistance = 30;

    std::vector<UnlockCondition> m_conditions;
    EnumMaterial m_preArrowMatId = EnumMaterial::None;
    float m_perCostRatio = 0.025f;
    OrderedMap<std::int32_t> cacheProgress;
    engine::Ref<engine::Transform> unlockEntry;
    bool m_contacted = false;
    float m_tipTs = 4;
    float ui_ratio = 1;      // scale and opacity of the bar, by distance to the hero
    float m_checkTS = 0.5f;  // starts past the 0.2 s period so the first frame updates
    // The rewarded video's amounts per material (none: no video is offered), the cooldown handed
    // to the ad agent after a watched one, the open offer form and where it is anchored.
    std::optional<std::vector<MaterialItem>> m_adRewards;
    std::int32_t ad_cd = 10;
    int adformId = -1;
    engine::Vector3 adPos{0};

    static constexpr int UnLockChipParticle = 109;  // ParticleType of the chips flying to what is paid
    static constexpr int ChipOfMaterial = 1;        // EntityIDType: EntityId names a material
    static constexpr const char* ChipLogic = "CoralChip";

    const std::vector<UnlockCondition>& conditions() const { return m_conditions; }

    // "Coral,200;Wood,120" -> one condition per piece, materials by member name or number. False
    // (with `error` naming the piece) for a malformed text; `out` then holds nothing.
    static bool ParseCondition(std::string_view value, std::vector<UnlockCondition>& out, std::string& error);
    // ceil of ratio x cost in single precision, read back at 7 significant digits.
    static std::int32_t StepShare(float ratio, std::int32_t unlockNumber);
    // The video offer of a tile's row (ADMaterial, ADMaterialCD) into m_adRewards and ad_cd;
    // without a row, or with a malformed list (logged), no video is offered and ad_cd stays 10.
    void ReadADRewards(const DRHex* row);
    // A locked tile's cost and video offer: the row's UnLockCost when there is a row (a malformed
    // one is logged and the map's cost used), else the map's; then ReadADRewards.
    void ReadHexRow(const HexItemInfo& info, const DRHex* row);
    // The saved progress a locked hex's show brings, or a fresh record for its guid.
    static MapHexItemPtr RecordOf(const HexItemEntityData& data);
    // Some prerequisite of the hex is still locked (and not yet recorded as seen open).
    static bool WaitsForPrerequisites(const HexItemInfo& info, const MapHexItem& record);
    // Notes an opened hex among the prerequisites; false when it is none of them or already noted.
    static bool NotePrerequisite(const HexItemInfo& info, MapHexItem& record, const std::string& guid);

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;

    // One payment step; true when every condition is fully paid.
    bool UnlockHexOnce(OrderedMap<std::int32_t>& progressDict, const std::vector<UnlockCondition>& conditions);
    // What is really paid for one condition in one step: the share, at most the remainder and at
    // most what the player owns, taken through the dispatcher (which announces the change).
    virtual std::int32_t GetPerCost(const UnlockCondition& condition, std::int32_t remain);
    // A chip of the material flies from the hero to this entity.
    virtual void showChip(EnumMaterial matTypeId);
    // The missing-materials tip, at most about every 4 s while a material is missing.
    virtual void ShowTip();
    // The rewarded-video popup for a missing material: not while it is up, only while the video is
    // off cooldown, and only for entities with a reward list (the row's amount, else 30 % of the cost).
    virtual void ShowHexAD(const UnlockCondition& condition);
    // Closes the offer form (adformId) when it is open or still loading.
    virtual void HideHexAd();
    virtual void UpdateUI() {}
    // The bar's contents: per condition the material, what is paid so far and "/" + the total.
    static std::map<EnumMaterial, MaterialItem> GetUIInfo(const OrderedMap<std::int32_t>& progressDict,
                                                          const std::vector<UnlockCondition>& conditions);
    // The same into a map kept between calls (the bar is refreshed several times a second).
    static void GetUIInfo(const OrderedMap<std::int32_t>& progressDict, const std::vector<UnlockCondition>& conditions,
                          std::map<EnumMaterial, MaterialItem>& out);
    // Every 0.2 s: the bar shrinks and fades with the hero's distance beyond 30 units (never below
    // half; 0.05 without a hero), then UpdateUI.
    void CheckInScreen(float es);
    // Sets the entry down on the sea below it, upright to the surface there.
    void AdjustHint();
    // A tile's cover stops the hero at its rim, so an entry at the tile's centre reaches out to the
    // cover's corners: the entry's capsule gets the tile's scale (the cover prism's corner radius)
    // as radius, at full width from the sea to 3 units above it; never smaller than the template's.
    // Called at every show: a pooled instance serves tiles of other sizes.
    void ReachCoverRim(engine::Vector3 tileScale);

protected:
    // Counts the tip accumulator; true when the missing-materials tip is due.
    bool TipDue();

private:
    float entryRadius_ = -1, entryHeight_ = -1;  // the template's entry capsule, read at the first sizing
};

}  // namespace Marova
