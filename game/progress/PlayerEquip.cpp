/*
 * Keeps one Equip row id per tool and resolves it to a table row on demand. initEquip fills the
 * list from the save or from the default ids, and getEquipData falls back to the default row when
 * the stored id has none. Upgrades follow the chain of LevelUpId from row to row; updateEquip
 * stores the new id and flushes it. The doubling bonus comes from a cooldown source shared by
 * every PlayerEquip and set from outside.
 */
#include "game/progress/PlayerEquip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/ProgressionRows.h"
#include "game/progress/AdCooldownSource.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/SavedValue.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {
// Returns a reference to the pointer itself, so that SetCooldownSource can assign through it. It
// is null until a source is set.
const IAdCooldownSource*& CooldownSource() {
    static const IAdCooldownSource* source = nullptr;
    return source;
}
bool IsTool(EnumFarmEquip t) {
    return t == EnumFarmEquip::Harmmer || t == EnumFarmEquip::Fishingrod || t == EnumFarmEquip::Weapon;
}
}  // namespace

// The source is not owned: it has to stay alive until it is replaced or set to null.
void PlayerEquip::SetCooldownSource(const IAdCooldownSource* source) { CooldownSource() = source; }

// initEquip repeats these ids for a new player, so both places have to change together. 0 stands
// for a type that is not a tool.
std::int32_t PlayerEquip::DefaultEquipId(EnumFarmEquip equipType) {
    switch (equipType) {
    case EnumFarmEquip::Fishingrod: return 1001;
    case EnumFarmEquip::Harmmer: return 2001;
    case EnumFarmEquip::Weapon: return 3001;
    default: return 0;
    }
}

// Also puts currentEquip back to Harmmer, because the tool last used is not part of the save.
void PlayerEquip::initEquip() {
    equips.clear();
    reportedMissing_.clear();
    currentEquip = EnumFarmEquip::Harmmer;
    bool loaded = false;
    if (GameEntry::Setting) {
        auto read = [this](const engine::json::Value& doc) {
            if (!doc.IsObject()) return false;
            for (const auto& m : doc.GetObject()) {
                // The type is taken from the entry's own equipType number; the name it is stored
                // under is not read.
                const auto* type = engine::json::Member(m.value, "equipType");
                const auto* id = engine::json::Member(m.value, "equipID");
                if (!type || !id) return false;
                EquipItem item{static_cast<EnumFarmEquip>(SavedValue::ToInt32(*type)), SavedValue::ToInt32(*id)};
                // If a type appears twice, the later entry overwrites the earlier one in place,
                // which keeps one item per type.
                if (EquipItem* known = Find(item.equipType))
                    *known = item;
                else
                    equips.push_back(item);
            }
            return true;
        };
        auto result = SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerEquip, read);
        loaded = result == SavedValue::LoadResult::Loaded;
        // Anything but a full load, including a missing setting, empties the list so that the
        // defaults below do not add to a partial one.
        if (!loaded) equips.clear();
    }
    if (loaded) {
        // A save from before a tool existed still plays with that tool's first row.
        for (EnumFarmEquip t : {EnumFarmEquip::Fishingrod, EnumFarmEquip::Harmmer, EnumFarmEquip::Weapon})
            if (!Find(t)) equips.push_back({t, DefaultEquipId(t)});
        return;
    }
    equips.push_back({EnumFarmEquip::Fishingrod, 1001});
    equips.push_back({EnumFarmEquip::Harmmer, 2001});
    equips.push_back({EnumFarmEquip::Weapon, 3001});
}

// The pointer leads into equips and is good only until an item is added or the list is reloaded.
EquipItem* PlayerEquip::Find(EnumFarmEquip equipType) {
    for (EquipItem& e : equips)
        if (e.equipType == equipType) return &e;
    return nullptr;
}

const EquipItem* PlayerEquip::GetEquipItem(EnumFarmEquip equipType) const {
    return const_cast<PlayerEquip*>(this)->Find(equipType);
}

const DREquip* PlayerEquip::getEquipById(int id) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DREquip>();
    return table ? table->GetDataRow(id) : nullptr;
}

const DREquip* PlayerEquip::getEquipData(EnumFarmEquip equipType) {
    const EquipItem* item = GetEquipItem(equipType);
    if (!item) return nullptr;
    if (const DREquip* row = getEquipById(item->equipID)) return row;
    // Remembered by row id, not by tool, so a different id without a row gets its own line.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), item->equipID) == reportedMissing_.end()) {
        reportedMissing_.push_back(item->equipID);
        engine::Log::Error("Player.Equip: " + EnumToString(equipType) + " names Equip row " +
                           std::to_string(item->equipID) + ", which does not exist; playing with row " +
                           std::to_string(DefaultEquipId(equipType)) + " (the saved value is kept)");
    }
    // This can still be null when the default row is missing too, so callers have to check.
    return getEquipById(DefaultEquipId(equipType));
}

// A LevelUpId of 0 or less ends the chain. Null also comes back when the id names no row, so
// callers see both as the top level.
const DREquip* PlayerEquip::getNextEquipData(const DREquip& now) {
    return now.LevelUpId() <= 0 ? nullptr : getEquipById(now.LevelUpId());
}

// Types that are not tools are ignored without a write. The id is not checked against the table;
// getEquipData deals with one that has no row.
void PlayerEquip::updateEquip(EnumFarmEquip equipType, std::int32_t equipID) {
    if (!IsTool(equipType)) return;
    if (EquipItem* item = Find(equipType))
        item->equipID = equipID;
    else
        equips.push_back({equipType, equipID});
    // Save only puts the object into the settings store; the call after it flushes the store, so
    // the order matters.
    Save();
    if (GameEntry::Setting) GameEntry::Setting->Save();
}

std::string PlayerEquip::getModelPath(EnumFarmEquip equipType) {
    const DREquip* row = getEquipData(equipType);
    return row ? AssetUtility::GetEntityAsset("Equip/" + row->Model()) : std::string();
}

// A factor to multiply by: 2 while the source reports the effect as counting down, otherwise 1,
// also without a source.
int PlayerEquip::adEquipDouble() const {
    const IAdCooldownSource* source = CooldownSource();
    return source && source->IsCountingDown(EquipDoubleEffective) ? 2 : 1;
}

// The cost of an upgrade stands on the row it leads to: if row 1001 has LevelUpId 1002, the cost
// is read from 1002. At the end of the chain outItem is left as the caller passed it.
void PlayerEquip::rankUpNotEnoughMat(EnumFarmEquip equipType, MaterialItem& outItem) {
    const DREquip* now = getEquipData(equipType);
    const DREquip* next = now ? getNextEquipData(*now) : nullptr;
    if (!next) return;
    FirstLackingMaterial(next->LevelUpCost(), next->ADMaterial(), outItem);
}

// Both values are written as numbers, so the numeric values of EnumFarmEquip have to stay fixed
// for existing saves.
void PlayerEquip::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    for (const EquipItem& e : equips) {
        const std::string key = EnumToString(e.equipType);
        w.Key(key.data(), rapidjson::SizeType(key.size()));
        w.StartObject();
        w.Key("equipType");
        w.Int(static_cast<int>(e.equipType));
        w.Key("equipID");
        w.Int(e.equipID);
        w.EndObject();
    }
    w.EndObject();
    GameEntry::Setting->SetObject(Constant::Setting::PlayerEquip, std::string(writer_.View()));
}

}  // namespace Marova
