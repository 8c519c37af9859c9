/*
 * Holds tile progress, the tile sequence, region ports and transfer doors in memory, each stored
 * under its own settings key. InitData loads them all; tile progress is also loaded on first use,
 * while the door getters return null until SetUpTransferDoor has run. A save changes the map and
 * then rewrites that map's whole stored value through the shared writer_, so each write clears the
 * writer first. Without a settings store the loads leave the maps empty and the writes do nothing.
 */
#include <unordered_map>
#include "game/world/MapHexDataComponent.h"

#include "engine/core/Log.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/UtilsUtility.h"
#include "game/progress/SavedValue.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {

// One folder for all components, created on first use and so independent of the order in which
// statics are initialized.
std::string& DataFolder() {
    static std::string folder;
    return folder;
}

// Stops at the first bad record and leaves the earlier ones in out; callers clear the map when
// Load reports Unreadable, so no partial map is kept.
template <class Ptr, class Record>
bool ReadRecordMap(const engine::json::Value& v, OrderedMap<Ptr>& out) {
    if (!v.IsObject()) return false;
    for (const auto& m : v.GetObject()) {
        auto record = std::make_shared<Record>();
        if (!MapRecordJson::Read(m.value, *record)) return false;
        out.Set(std::string_view(m.name.GetString(), m.name.GetStringLength()), std::move(record));
    }
    return true;
}

template <class Ptr>
void WriteRecordMap(framework::json::JsonWriter& jw, const OrderedMap<Ptr>& map) {
    auto& w = jw.Stream();
    w.StartObject();
    for (const auto& [k, record] : map) {
        w.Key(k.data(), rapidjson::SizeType(k.size()));
        // Records must not be null here. Loading creates each one, and the save methods turn null
        // away.
        MapRecordJson::Write(w, *record);
    }
    w.EndObject();
}

}  // namespace

void MapHexDataComponent::InitData() {
    LoadProgress();
    allMapSequence.clear();
    if (GameEntry::Setting) {
        auto read = [this](const engine::json::Value& v) {
            if (!v.IsArray()) return false;
            for (const auto& g : v.GetArray()) {
                // One entry that is not a string rejects the whole sequence; the entries already
                // added are cleared below.
                if (!g.IsString()) return false;
                allMapSequence.emplace_back(g.GetString(), g.GetStringLength());
            }
            return true;
        };
        if (SavedValue::Load(*GameEntry::Setting, MapSequenceKey, read) == SavedValue::LoadResult::Unreadable)
            allMapSequence.clear();
    }
    SetUpCityPorts();
    SetUpTransferDoor();
}

void MapHexDataComponent::LoadProgress() {
    allMapHexProgress.clear();
    // Set before the settings check, so GetAllMapItemProgress does not try again after a load
    // without settings.
    progressLoaded_ = true;
    if (!GameEntry::Setting) return;
    auto read = [this](const engine::json::Value& v) {
        return ReadRecordMap<MapHexItemPtr, MapHexItem>(v, allMapHexProgress);
    };
    if (SavedValue::Load(*GameEntry::Setting, MapProgressKey, read) == SavedValue::LoadResult::Unreadable)
        allMapHexProgress.clear();
}

void MapHexDataComponent::SetUpCityPorts() {
    cityPortMap.clear();
    if (!GameEntry::Setting) return;
    auto read = [this](const engine::json::Value& v) {
        if (!v.IsObject()) return false;
        for (const auto& m : v.GetObject()) {
            TransformState state;
            if (!MapRecordJson::Read(m.value, state)) return false;
            cityPortMap.Set(std::string_view(m.name.GetString(), m.name.GetStringLength()), state);
        }
        return true;
    };
    if (SavedValue::Load(*GameEntry::Setting, CITY_PORT_KEY, read) == SavedValue::LoadResult::Unreadable)
        cityPortMap.clear();
}

void MapHexDataComponent::SetUpTransferDoor() {
    allTransferDoorDict.clear();
    allTransferDoorItemDict.clear();
    // Opens the two door getters, even when nothing could be loaded.
    doorsLoaded_ = true;
    if (!GameEntry::Setting) return;
    auto doors = [this](const engine::json::Value& v) {
        return ReadRecordMap<TransferDoorPtr, TransferDoor>(v, allTransferDoorDict);
    };
    if (SavedValue::Load(*GameEntry::Setting, TRAMSFER_DOOR_KEY, doors) == SavedValue::LoadResult::Unreadable)
        allTransferDoorDict.clear();
    // Doors and door items are read separately, so an unreadable value under one key does not cost
    // the records under the other.
    auto items = [this](const engine::json::Value& v) {
        return ReadRecordMap<MapItemPtr, MapItem>(v, allTransferDoorItemDict);
    };
    if (SavedValue::Load(*GameEntry::Setting, TRAMSFER_DOOR_ITEM_KEY, items) == SavedValue::LoadResult::Unreadable)
        allTransferDoorItemDict.clear();
}

// Each key is built once per material. The returned reference stays valid as the table grows,
// because unordered_map does not move its elements on a rehash.
const std::string& MapHexDataComponent::GetHexMatKey(EnumMaterial matId) {
    static std::unordered_map<std::int32_t, std::string> keys;
    auto [it, made] = keys.try_emplace(static_cast<std::int32_t>(matId));
    if (made) it->second = std::string(MatPrefix) + EnumToString(matId);
    return it->second;
}

std::string MapHexDataComponent::GetCityPortKey(EnumCity cityId) {
    return std::string(CityPrefix) + EnumToString(cityId);
}

void MapHexDataComponent::SaveMapProgress(const MapHexItemPtr& mapHexItem) {
    if (!mapHexItem) return;
    // Stored progress must be in the map before the new record goes in; otherwise the write below
    // would replace all of it with this one tile.
    GetAllMapItemProgress();
    // A guid enters the sequence on its first save only, at the front.
    if (allMapHexProgress.Set(mapHexItem->MapGuid, mapHexItem))
        allMapSequence.insert(allMapSequence.begin(), mapHexItem->MapGuid);
    // Saving C when the sequence is A, B gives C, A, B. Saving A again changes its record but not
    // the order, though both values are written.
    WriteProgress();
    WriteSequence();
}

const OrderedMap<MapHexItemPtr>& MapHexDataComponent::GetAllMapItemProgress() {
    if (!progressLoaded_) LoadProgress();
    return allMapHexProgress;
}

bool MapHexDataComponent::CheckHexItemUnlockedOrNot(std::string_view mapId) {
    // Find returns a pointer to the stored pointer, so both are checked. An unknown guid counts as
    // locked.
    const MapHexItemPtr* item = GetAllMapItemProgress().Find(mapId);
    return item && *item && (*item)->unlocked;
}

// Must be called before GetRawMapData, which builds its path from this folder.
void MapHexDataComponent::SetPackagedDataFolder(std::string folder) { DataFolder() = std::move(folder); }
const std::string& MapHexDataComponent::PackagedDataFolder() { return DataFolder(); }

// Reads the file anew on each call and hands the map to the caller. The result is null when the
// file can't be read or is not a JSON object.
std::unique_ptr<MapHexDataComponent::HexMap> MapHexDataComponent::GetRawMapData(EnumCity cityID) const {
    const std::string path = DataFolder() + "/HexMap" + EnumToString(cityID) + ".json";
    std::optional<std::string> text = UtilsUtility::ReadFileAsJsonStr(path);
    if (!text) return nullptr;
    engine::json::Document doc;
    std::string error;
    auto map = std::make_unique<HexMap>();
    if (!engine::json::Parse(*text, doc, &error) || !doc.IsObject()) {
        // The parser's text is empty when the document is valid JSON but not an object, so it is
        // added only when there is one.
        engine::Log::Error("map description " + path + " does not parse" + (error.empty() ? "" : " (" + error + ")") +
                           "; expected an object of tile guid to tile");
        return nullptr;
    }
    for (const auto& m : doc.GetObject()) {
        HexItemInfo info;
        if (!MapRecordJson::Read(m.value, info)) {
            engine::Log::Error("map description " + path + ": tile \"" + m.name.GetString() +
                               "\" is not an object; skipped");
            // Only the bad tile is lost here, unlike saved records, where one bad entry rejects
            // the whole map.
            continue;
        }
        map->Set(std::string_view(m.name.GetString(), m.name.GetStringLength()), std::move(info));
    }
    return map;
}

// The result points into cityPortMap, so it must not be held across SetUpCityPorts, which clears
// the map. Null means the region has no saved port.
const TransformState* MapHexDataComponent::GetCityPortState(EnumCity cityId) const {
    return cityPortMap.Find(GetCityPortKey(cityId));
}

void MapHexDataComponent::SetCityPort(EnumCity cityId, const TransformState& tState) {
    // Only the first pose of a region counts, and only it moves the current region.
    std::string key = GetCityPortKey(cityId);
    // Ports set for A, then B, then A again leave B current and A with its first pose.
    if (cityPortMap.contains(key)) return;
    cityPortMap.Set(key, tState);
    WritePorts();
    SetCurrentCity(cityId);
}

EnumCity MapHexDataComponent::GetCurrentCity() const {
    if (!GameEntry::Setting) return EnumCity::ShallowSea;
    return static_cast<EnumCity>(GameEntry::Setting->GetInt(CITY_NOW_KEY, static_cast<int>(EnumCity::ShallowSea)));
}

void MapHexDataComponent::SetCurrentCity(EnumCity cityId) {
    if (GameEntry::Setting) GameEntry::Setting->SetInt(CITY_NOW_KEY, static_cast<int>(cityId));
}

const TransformState* MapHexDataComponent::GetCurrentCityPortState() const {
    if (!GameEntry::Setting) return nullptr;
    // The fallback is -1, not ShallowSea as in GetCurrentCity, so an unset region is not looked up
    // as ShallowSea.
    return GetCityPortState(static_cast<EnumCity>(GameEntry::Setting->GetInt(CITY_NOW_KEY, -1)));
}

TransferDoorPtr MapHexDataComponent::GetTransferProgress(std::string_view guid) const {
    // This getter is const and does not load, so null can mean either no such door or doors not
    // loaded yet.
    if (!doorsLoaded_) return nullptr;
    const TransferDoorPtr* door = allTransferDoorDict.Find(guid);
    return door ? *door : nullptr;
}

void MapHexDataComponent::SaveTransferProgress(const TransferDoorPtr& door) {
    if (!door) return;
    // The map shares the caller's record: later changes to it are seen by the getter but are
    // stored only by the next write. Nothing is loaded first, so SetUpTransferDoor has to run
    // before a save, or the write would drop the stored doors.
    allTransferDoorDict.Set(door->MapGuid, door);
    WriteDoors();
}

MapItemPtr MapHexDataComponent::GetTransferItemProgress(std::string_view guid) const {
    if (!doorsLoaded_) return nullptr;
    const MapItemPtr* item = allTransferDoorItemDict.Find(guid);
    return item ? *item : nullptr;
}

void MapHexDataComponent::SaveTransferItemProgress(const MapItemPtr& doorItem) {
    if (!doorItem) return;
    // Door items have their own map and key; saving a door does not store its items, nor the other
    // way round.
    allTransferDoorItemDict.Set(doorItem->MapGuid, doorItem);
    WriteDoorItems();
}

void MapHexDataComponent::WriteProgress() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    WriteRecordMap(writer_, allMapHexProgress);
    GameEntry::Setting->SetObject(MapProgressKey, std::string(writer_.View()));
}

void MapHexDataComponent::WriteSequence() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    writer_.StartArray();
    // An array keeps the order, with the latest new guid first.
    for (const auto& g : allMapSequence) writer_.String(g);
    writer_.EndArray();
    GameEntry::Setting->SetObject(MapSequenceKey, std::string(writer_.View()));
}

void MapHexDataComponent::WritePorts() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    // Ports are held by value, so WriteRecordMap, which dereferences each record, does not fit
    // here.
    for (const auto& [k, state] : cityPortMap) {
        w.Key(k.data(), rapidjson::SizeType(k.size()));
        MapRecordJson::Write(w, state);
    }
    w.EndObject();
    GameEntry::Setting->SetObject(CITY_PORT_KEY, std::string(writer_.View()));
}

void MapHexDataComponent::WriteDoors() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    WriteRecordMap(writer_, allTransferDoorDict);
    GameEntry::Setting->SetObject(TRAMSFER_DOOR_KEY, std::string(writer_.View()));
}

void MapHexDataComponent::WriteDoorItems() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    WriteRecordMap(writer_, allTransferDoorItemDict);
    // The text is copied into its own string, so the next write can reuse writer_.
    GameEntry::Setting->SetObject(TRAMSFER_DOOR_ITEM_KEY, std::string(writer_.View()));
}

}  // namespace Marova
