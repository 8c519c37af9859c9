#pragma once
// The three tools' current Equip rows, and the tool the avatar used last. "Player.Equip" is
// written (and the store flushed) at each tool upgrade; a new player's defaults stay unsaved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"

namespace Marova {

class DREquip;
class IAdCooldownSource;

struct EquipItem {
    EnumFarmEquip equipType = EnumFarmEquip::Harmmer;
    std::int32_t equipID = 0;
};

class PlayerEquip : public engine::Component {
    MAROVA_COMPONENT(PlayerEquip)
public:
    static constexpr std::string_view EquipDoubleEffective = "AD_EquipeDouble_Effective";

    EnumFarmEquip currentEquip = EnumFarmEquip::Harmmer;

    void initEquip();
    // Null for a tool that is not one of the three.
    const EquipItem* GetEquipItem(EnumFarmEquip equipType) const;
    // The tool's row; a saved id without a row plays as the tool's first row (one error line),
    // the saved id untouched.
    const DREquip* getEquipData(EnumFarmEquip equipType);
    static const DREquip* getEquipById(int id);
    static const DREquip* getNextEquipData(const DREquip& now);
    void updateEquip(EnumFarmEquip equipType, std::int32_t equipID);
    void setCurrentEquip(EnumFarmEquip equip) { currentEquip = equip; }
    std::string getModelPath(EnumFarmEquip equipType);
    int adEquipDouble() const;
    void rankUpNotEnoughMat(EnumFarmEquip equipType, MaterialItem& outItem);

    static std::int32_t DefaultEquipId(EnumFarmEquip equipType);
    static void SetCooldownSource(const IAdCooldownSource* source);
    const std::vector<EquipItem>& Equips() const { return equips; }

private:
    EquipItem* Find(EnumFarmEquip equipType);
    void Save();

    std::vector<EquipItem> equips;  // in the order they were added
    std::vector<std::int32_t> reportedMissing_;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
