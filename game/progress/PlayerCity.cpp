/*
 * Holds two separate lists, the property levels of each city and the unlocked cities, and saves
 * each under its own setting. Reads go from the stored level, or level 1, to the table row that
 * gives the value. The table also sets the top level, since an upgrade succeeds only if a row
 * exists for the next one. Upgrading and unlocking change memory, rewrite their setting and flush
 * the store before they return. initCity replaces both lists and belongs before the other calls.
 */
#include "game/progress/PlayerCity.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/ProgressionRows.h"
#include "game/data/WorldRows.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

// The two settings are loaded independently: if one is unreadable, only its own list is emptied.
// Without a settings store both lists stay empty.
void PlayerCity::initCity() {
    cityData.clear();
    unLockCitys.clear();
    if (!GameEntry::Setting) return;
    auto readCities = [this](const engine::json::Value& doc) {
        if (!doc.IsObject()) return false;
        for (const auto& c : doc.GetObject()) {
            EnumCity city = EnumCity::None;
            // One unknown city or property name, or a value of the wrong kind, rejects the whole
            // document instead of skipping the entry.
            if (!TryParseEnum(std::string_view(c.name.GetString(), c.name.GetStringLength()), city) ||
                !c.value.IsObject())
                return false;
            PropLevels levels;
            for (const auto& p : c.value.GetObject()) {
                EnumCityProp prop = EnumCityProp::None;
                if (!TryParseEnum(std::string_view(p.name.GetString(), p.name.GetStringLength()), prop) ||
                    !p.value.IsNumber())
                    return false;
                levels.emplace_back(prop, SavedValue::ToInt32(p.value));
            }
            cityData.emplace_back(city, std::move(levels));
        }
        return true;
    };
    // Cities read before the failure are already in cityData and have to be dropped.
    if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerCity, readCities) ==
        SavedValue::LoadResult::Unreadable)
        cityData.clear();
    auto readUnlocked = [this](const engine::json::Value& doc) {
        if (!doc.IsArray()) return false;
        for (const auto& v : doc.GetArray()) {
            if (!v.IsNumber()) return false;
            auto city = static_cast<EnumCity>(SavedValue::ToInt32(v));
            // A city listed twice keeps its first place, so the unlock order holds.
            if (std::find(unLockCitys.begin(), unLockCitys.end(), city) == unLockCitys.end()) unLockCitys.push_back(city);
        }
        return true;
    };
    if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::PlayerUnLockCity, readUnlocked) ==
        SavedValue::LoadResult::Unreadable)
        unLockCitys.clear();
}

// The pointer leads into cityData and is good only until a city is added or the list is reloaded.
PlayerCity::PropLevels* PlayerCity::Levels(EnumCity cityId) {
    for (auto& [city, levels] : cityData)
        if (city == cityId) return &levels;
    return nullptr;
}

const PlayerCity::PropLevels* PlayerCity::Levels(EnumCity cityId) const {
    // Shares the search with the other overload, which changes nothing itself.
    return const_cast<PlayerCity*>(this)->Levels(cityId);
}

int PlayerCity::getCityPropLevel(EnumCity cityId, EnumCityProp propId) const {
    if (const PropLevels* levels = Levels(cityId))
        for (const auto& [prop, level] : *levels)
            if (prop == propId) return level;
    return 1;
}

// City, property and level must all match. Null for a level without a row is what tells
// upGradeCity that the top is reached.
const DRCityPropLevel* PlayerCity::getCityPropLvelInfo(EnumCity cityId, EnumCityProp propId, int level) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRCityPropLevel>();
    if (!table) return nullptr;
    const int city = static_cast<int>(cityId), prop = static_cast<int>(propId);
    return table->GetDataRow([&](const DRCityPropLevel& r) {
        return r.City() == city && r.Prop() == prop && r.Level() == level;
    });
}

// Without a row for the current level the value is 0, so callers that subtract it get no bonus.
float PlayerCity::getCityPropValue(EnumCity cityId, EnumCityProp propId) const {
    const DRCityPropLevel* row = getCityPropLvelInfo(cityId, propId, getCityPropLevel(cityId, propId));
    return row ? row->Value() : 0.f;
}

// Raises the property by one level. Without a stored level it counts as 1, so the first upgrade
// looks for the row of level 2 and stores 2; if that row is missing, it returns false and nothing
// changes. No cost is checked or taken here.
bool PlayerCity::upGradeCity(EnumCity cityId, EnumCityProp propId) {
    const int next = getCityPropLevel(cityId, propId) + 1;
    if (!getCityPropLvelInfo(cityId, propId, next)) return false;
    PropLevels* levels = Levels(cityId);
    if (!levels) {
        // The city gets its entry only now, after the row check, so a refused upgrade leaves no
        // empty city behind. The pointer is taken after the append, which may move the list.
        cityData.emplace_back(cityId, PropLevels{});
        levels = &cityData.back().second;
    }
    auto it = std::find_if(levels->begin(), levels->end(), [&](const auto& p) { return p.first == propId; });
    if (it != levels->end())
        it->second = next;
    else
        levels->emplace_back(propId, next);
    SaveCityData();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    return true;
}

// Returns false for a city that is already unlocked, without writing. It adds no levels: the new
// city reads as level 1 until its first upgrade.
bool PlayerCity::unLockCity(EnumCity cityId) {
    if (cityIsUnLock(cityId)) return false;
    unLockCitys.push_back(cityId);
    SaveUnlocked();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    return true;
}

bool PlayerCity::cityIsUnLock(EnumCity cityId) const {
    return std::find(unLockCitys.begin(), unLockCitys.end(), cityId) != unLockCitys.end();
}

const DRCity* PlayerCity::getCityData(EnumCity cityId) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRCity>();
    return table ? table->GetDataRow(static_cast<int>(cityId)) : nullptr;
}

// Writes each city's name with an object of levels such as {"Produce":2}. Loading parses these
// names back, so renaming an enum value makes existing saves unreadable.
void PlayerCity::SaveCityData() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    for (const auto& [city, levels] : cityData) {
        const std::string name = EnumToString(city);
        w.Key(name.data(), rapidjson::SizeType(name.size()));
        w.StartObject();
        for (const auto& [prop, level] : levels) {
            const std::string p = EnumToString(prop);
            w.Key(p.data(), rapidjson::SizeType(p.size()));
            w.Int(level);
        }
        w.EndObject();
    }
    w.EndObject();
    // The view belongs to writer_, which SaveUnlocked clears and reuses, so the setting gets its
    // own string.
    GameEntry::Setting->SetObject(Constant::Setting::PlayerCity, std::string(writer_.View()));
}

void PlayerCity::SaveUnlocked() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    writer_.StartArray();
    // Cities are stored here as numbers, not names, so the numeric values of EnumCity have to stay
    // fixed for existing saves.
    for (EnumCity c : unLockCitys) writer_.Int(static_cast<int>(c));
    writer_.EndArray();
    GameEntry::Setting->SetObject(Constant::Setting::PlayerUnLockCity, std::string(writer_.View()));
}

}  // namespace Marova
