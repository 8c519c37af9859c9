#pragma once
// The shared base of what is paid for by standing on it (tiles, the transfer door, the guard):
// the cost, one payment step and the size of a step's share. The chips, tips, video offers and
// bars that go with a step are hooks that the bar and offer subsystems fill in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/EntityTriggerable.h"
#include "game/world/MapRecords.h"
#include "game/world/OrderedMap.h"

namespace Marova {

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

    const std::vector<UnlockCondition>& conditions() const { return m_conditions; }

    // "Coral,200;Wood,120" -> one condition per piece, materials by member name or number. False
    // (with `error` naming the piece) for a malformed text; `out` then holds nothing.
    static bool ParseCondition(std::string_view value, std::vector<UnlockCondition>& out, std::string& error);
    // ceil of ratio x cost in single precision, read back at 7 significant digits.
    static std::int32_t StepShare(float ratio, std::int32_t unlockNumber);

    void OnInit(framework::UserData* userData) override;

    // One payment step; true when every condition is fully paid.
    bool UnlockHexOnce(OrderedMap<std::int32_t>& progressDict, const std::vector<UnlockCondition>& conditions);
    // What is really paid for one condition in one step: the share, at most the remainder and at
    // most what the player owns, taken from the bag.
    virtual std::int32_t GetPerCost(const UnlockCondition& condition, std::int32_t remain);
    virtual void showChip(EnumMaterial matTypeId) { (void)matTypeId; }
    virtual void ShowTip();
    virtual void ShowHexAD(const UnlockCondition& condition) { (void)condition; }
    virtual void HideHexAd() {}
    virtual void UpdateUI() {}
    // Every 0.2 s: the bar shrinks and fades with the hero's distance beyond 30 units (never below
    // half; 0.05 without a hero), then UpdateUI.
    void CheckInScreen(float es);
    // Sets the entry down on the sea below it, upright to the surface there.
    void AdjustHint();

protected:
    // Counts the tip accumulator; true when the missing-materials tip is due.
    bool TipDue();
};

}  // namespace Marova
