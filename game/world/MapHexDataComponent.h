#pragma once
// How far the player has opened the map: tile progress and the order tiles were first recorded
// in, the port pose of each region whose city appeared, the current region, and the transfer door
// with its parts. Callers hand whole records; every change rewrites its key. Also reads the map
// description files, which list every tile of a region.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/world/MapRecords.h"
#include "game/world/OrderedMap.h"

namespace Marova {

class MapHexDataComponent : public engine::Component {
    MAROVA_COMPONENT(MapHexDataComponent)
public:
    static constexpr std::string_view MatPrefix = "marova.mat";
    static constexpr std::string_view MapProgressKey = "marova.hex.progress";
    static constexpr std::string_view MapSequenceKey = "marova.hex.sequence";
    static constexpr std::string_view CITY_PORT_KEY = "marova.city.port";
    static constexpr std::string_view CITY_NOW_KEY = "marova.city.now";
    static constexpr std::string_view CityPrefix = "marova.port";
    static constexpr std::string_view TRAMSFER_DOOR_KEY = "marova.transfer.door";
    static constexpr std::string_view TRAMSFER_DOOR_ITEM_KEY = "marova.tranfer.door.item";

    using HexMap = OrderedMap<HexItemInfo>;

    void InitData();
    void SetUpCityPorts();
    void SetUpTransferDoor();

    // "<prefix><member name>", made once per material (tiles look their keys up every few frames).
    static const std::string& GetHexMatKey(EnumMaterial matId);
    static std::string GetCityPortKey(EnumCity cityId);

    void SaveMapProgress(const MapHexItemPtr& mapHexItem);
    const OrderedMap<MapHexItemPtr>& GetAllMapItemProgress();
    bool CheckHexItemUnlockedOrNot(std::string_view mapId);
    const std::vector<std::string>& GetAllMapSequence() const { return allMapSequence; }

    // Read again at every call; null when the file is missing or does not parse.
    std::unique_ptr<HexMap> GetRawMapData(EnumCity cityID) const;
    // Where the map description files are ("HexMap<Region>.json").
    static void SetPackagedDataFolder(std::string folder);
    static const std::string& PackagedDataFolder();

    const TransformState* GetCityPortState(EnumCity cityId) const;
    void SetCityPort(EnumCity cityId, const TransformState& tState);
    EnumCity GetCurrentCity() const;
    void SetCurrentCity(EnumCity cityId);
    const TransformState* GetCurrentCityPortState() const;

    void MarkCityUnlocked(EnumCity cityId) { unlockedCity.insert(cityId); }
    bool IsCityUnlocked(EnumCity cityId) const { return unlockedCity.count(cityId) != 0; }

    TransferDoorPtr GetTransferProgress(std::string_view guid) const;
    void SaveTransferProgress(const TransferDoorPtr& door);
    MapItemPtr GetTransferItemProgress(std::string_view guid) const;
    void SaveTransferItemProgress(const MapItemPtr& doorItem);

private:
    void LoadProgress();
    void WriteProgress();
    void WriteSequence();
    void WritePorts();
    void WriteDoors();
    void WriteDoorItems();

    OrderedMap<MapHexItemPtr> allMapHexProgress;
    bool progressLoaded_ = false;
    std::vector<std::string> allMapSequence;
    OrderedMap<TransformState> cityPortMap;
    std::set<EnumCity> unlockedCity;  // this run only
    OrderedMap<TransferDoorPtr> allTransferDoorDict;
    OrderedMap<MapItemPtr> allTransferDoorItemDict;
    bool doorsLoaded_ = false;
    framework::json::JsonWriter writer_;  // reused: a tile saves ten times a second
};

}  // namespace Marova
