#pragma once
// The map store's records: tile, door and door-part progress, port poses, and the read-only tile
// descriptions of the map files. Progress records are shared: the tiles keep the same objects the
// store files and change them in place before saving again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/world/OrderedMap.h"

namespace Marova {

// Progress of one unlockable thing (a tile guid, a door or a door part by name).
class MapItem {
public:
    virtual ~MapItem() = default;
    std::string MapGuid;
    bool unlocked = false;
    OrderedMap<std::int32_t> progressDict;  // material key -> amount paid
};

class MapHexItem : public MapItem {
public:
    std::vector<std::string> unlockedPreHex;  // prerequisite guids this tile has seen open
};

class TransferDoor : public MapItem {
public:
    std::int32_t lockedIndex = -1;  // -1 until the base is repaired, then parts repaired
};

struct TransformState {
    engine::Vector3 Position{0};
    engine::Quaternion Rotation{1, 0, 0, 0};
};

struct UnlockCondition {
    EnumMaterial matId = EnumMaterial::None;
    std::int32_t unlockNumber = 0;
};

// One tile of a map description file.
struct HexItemInfo {
    std::string Guid;
    std::int32_t MapId = 0;
    engine::Vector3 Position{0};
    engine::Quaternion Rotation{1, 0, 0, 0};
    engine::Vector3 Scale{1};
    std::vector<UnlockCondition> conditions;
    std::vector<std::string> preunlockHexIds;
    std::optional<std::string> RelateGuid;
    std::vector<std::string> ExtraRelateGuids;
};

using MapHexItemPtr = std::shared_ptr<MapHexItem>;
using TransferDoorPtr = std::shared_ptr<TransferDoor>;
using MapItemPtr = std::shared_ptr<MapItem>;

namespace MapRecordJson {

using Writer = framework::json::StringWriter;

void WriteMapItemMembers(Writer& w, const MapItem& item);
void Write(Writer& w, const MapItem& item);
void Write(Writer& w, const MapHexItem& item);
void Write(Writer& w, const TransferDoor& item);
void Write(Writer& w, const TransformState& state);

// Fill from an object in any member order; false when the value is not an object.
bool ReadMapItemMembers(const engine::json::Value& v, MapItem& out);
bool Read(const engine::json::Value& v, MapItem& out);
bool Read(const engine::json::Value& v, MapHexItem& out);
bool Read(const engine::json::Value& v, TransferDoor& out);
bool Read(const engine::json::Value& v, TransformState& out);
bool Read(const engine::json::Value& v, HexItemInfo& out);

}  // namespace MapRecordJson

}  // namespace Marova
