/*
 * Runs the level from entry to teardown. Entering subscribes to the events, hides every map part,
 * places the hero's scene object and then opens the starting region; a timer places further
 * regions one at a time. Each tile of a region either shows its parts, when progress says it is
 * unlocked, or becomes a tile entity that shares its progress record. Later unlocks arrive as
 * events and go through the same part-showing code. The start event switches the cameras and shows
 * the player entity at the pose prepared on entry.
 */
#include "game/shell/GameMain.h"

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/MeshCollider.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerShipLane.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"
#include "game/world/GenBase.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

namespace {

constexpr const char* kAlwaysOpenParts[] = {"Coral_2", "Coral_3", "Extra_0"};
constexpr const char* kGuardHexGuid = "StormSea_0";

// Text before the first underscore: "Coral_2" gives "Coral", and a name without one comes back
// whole. The result is a view into the argument, so it must not outlive that string.
std::string_view FirstSegment(std::string_view name) { return name.substr(0, name.find('_')); }

// The DRHex row of a tile: its region's member name, "_" and its HexSn spell the guid.
const DRHex* HexRowOf(const std::string& guid) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRHex>();
    if (!table) return nullptr;
    // For region ShallowSea and HexSn 12 the guid must be exactly "ShallowSea_12". The size test
    // comes first so that reading the character after the region name stays in range, and the last
    // comparison runs to the end of the guid, so HexSn 1 does not match it.
    return table->GetDataRow([&](const DRHex& row) {
        std::string_view region = EnumName(static_cast<EnumCity>(row.CityId()));
        return !region.empty() && guid.size() > region.size() && guid.compare(0, region.size(), region) == 0 &&
               guid[region.size()] == '_' && guid.compare(region.size() + 1, std::string::npos,
                                                          std::to_string(row.HexSn())) == 0;
    });
}

}  // namespace

GameMain::~GameMain() { Clear(); }

void GameMain::OnEnter() {
    // The flag keeps a repeated entry from subscribing the same handlers twice.
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &GameMain::OnEntityShowSuccessful);
        GameEntry::Event->Subscribe(this, &GameMain::OnShowEntityInLevel);
        GameEntry::Event->Subscribe(this, &GameMain::OnUnlockHexItem);
        GameEntry::Event->Subscribe(this, &GameMain::OnStartGame);
        subscribed_ = true;
    }
    m_initialized = true;
    InitCamera();
    SetUp();
    InitHexItems();
}

// Also run by the destructor, because the bus holds handlers bound to this object. The flag makes
// a second call do nothing, and an event manager that is already gone leaves nothing to
// unsubscribe from.
void GameMain::Clear() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (!GameEntry::Event) return;
    GameEntry::Event->Unsubscribe(this, &GameMain::OnEntityShowSuccessful);
    GameEntry::Event->Unsubscribe(this, &GameMain::OnShowEntityInLevel);
    GameEntry::Event->Unsubscribe(this, &GameMain::OnUnlockHexItem);
    GameEntry::Event->Unsubscribe(this, &GameMain::OnStartGame);
}

// The title rig shows the start screen until the player presses start.
void GameMain::InitCamera() {
    vcam1 = engine::GameObject::Find("vcam1");
    vcam2 = engine::GameObject::Find("vcam2");
    if (vcam1) vcam1->SetActive(false);
}

// Must run before InitHexItems: it switches off every part two levels below Main, and would hide
// the parts opened there.
void GameMain::SetUp() {
    earth = engine::GameObject::Find("Earth");
    if (engine::GameObject* main = engine::GameObject::Find("Main"))
        for (engine::Transform* group : main->GetTransform()->Children())
            for (engine::Transform* part : group->Children()) part->GetGameObject()->SetActive(false);

    role = engine::GameObject::Find("role/puppet");
    if (!role) return;
    engine::Transform* body = role->GetTransform();
    engine::Vector3 position = body->Position();
    engine::Quaternion rotation = body->Rotation();
    // A port at (or near) the centre of the world is no real port.
    if (GameEntry::MapHexData)
        if (const TransformState* port = GameEntry::MapHexData->GetCurrentCityPortState()) {
            double portLength = glm::length(glm::dvec3(port->Position));
            double defaultLength = glm::length(glm::dvec3(position));
            // Both lengths are distances from the world origin. With the hero's object at 100, a
            // port at 50 or more is used and one at 49 is ignored, leaving the hero at its scene
            // pose.
            if (portLength >= defaultLength / 2) {
                position = port->Position;
                rotation = port->Rotation;
            }
        }
    body->SetPositionAndRotation(position, rotation);
}

void GameMain::InitHexItems() {
    // The empty guid means there is no cover to hide for these parts.
    for (const char* name : kAlwaysOpenParts)
        ShowRelateHexPart(std::string(name), static_cast<std::int32_t>(EnumCity::ShallowSea), "", false);
    std::int32_t current = GameEntry::MapHexData ? static_cast<std::int32_t>(GameEntry::MapHexData->GetCurrentCity()) : 0;
    // City value 0, which also stands for missing map data, falls back to ShallowSea.
    InitCityHex(current != 0 ? current : static_cast<std::int32_t>(EnumCity::ShallowSea));
}

void GameMain::ShowRelateHexPart(const std::optional<std::string>& itemName, const std::vector<std::string>& extra,
                                 std::int32_t cityId, const std::string& hexGuid, bool ignoreExtra) {
    // The extras are shown even when the main part is absent, since an empty itemName ends just
    // its own call.
    ShowRelateHexPart(itemName, cityId, hexGuid, ignoreExtra);
    for (const std::string& name : extra) ShowRelateHexPart(name, cityId, hexGuid, ignoreExtra);
}

void GameMain::ShowRelateHexPart(const std::optional<std::string>& itemName, std::int32_t cityId,
                                 const std::string& hexGuid, bool ignoreExtra) {
    // Comes before the itemName check, so a tile without a part still loses its cover. Guid
    // "StormSea_0" resolves to "Earth/StormSea/StormSea_0".
    if (!hexGuid.empty() && !ignoreExtra) {
        std::string coverPath = "Earth/" + std::string(FirstSegment(hexGuid)) + "/" + hexGuid;
        if (engine::GameObject* cover = engine::GameObject::Find(coverPath)) cover->SetActive(false);
    }
    if (!itemName) return;
    const std::string group(FirstSegment(*itemName));
    engine::GameObject* groupObject = nullptr;
    if (engine::GameObject* main = engine::GameObject::Find("Main"))
        if (engine::Transform* t = main->GetTransform()->Find(group)) groupObject = t->GetGameObject();
    // A group found under Main wins; a scene object of the same name is the fallback.
    if (!groupObject) groupObject = engine::GameObject::Find(group);
    if (!groupObject) return;
    engine::GameObject* part = nullptr;
    for (engine::Transform* child : groupObject->GetTransform()->Children())
        if (child->GetGameObject()->Name() == *itemName) {
            part = child->GetGameObject();
            break;
        }
    if (!part) return;
    part->SetActive(true);
    if (GenBase* gen = part->GetComponent<GenBase>()) {
        gen->GenEntity(cityId);
        return;
    }
    // Without a generator on the part itself, its direct children are tried in order. The walk
    // ends at the first child lacking one, so generators have to precede other children.
    for (engine::Transform* child : part->GetTransform()->Children()) {
        GenBase* gen = child->GetGameObject()->GetComponent<GenBase>();
        if (!gen) break;
        gen->GenEntity(cityId);
    }
}

void GameMain::InitCityHex(std::int32_t cityId) {
    if (m_mapInfo.count(cityId)) return;
    MapHexDataComponent* map = GameEntry::MapHexData;
    if (!map) return;
    std::unique_ptr<MapHexDataComponent::HexMap> tiles = map->GetRawMapData(static_cast<EnumCity>(cityId));
    if (!tiles) return;
    // Marked once the tiles are in hand: a region whose data could not be fetched stays unmarked,
    // while a marked one is never placed again, which would duplicate its entities.
    m_mapInfo[cityId] = true;

    const std::string_view regionName = EnumName(static_cast<EnumCity>(cityId));
    if (!regionName.empty())
        if (engine::GameObject* body = engine::GameObject::Find("Earth/" + std::string(regionName)))
            if (auto* collider = body->GetComponent<engine::MeshCollider>()) collider->SetIsTrigger(true);

    const OrderedMap<MapHexItemPtr>& progress = map->GetAllMapItemProgress();
    for (const auto& [guid, info] : *tiles) {
        const MapHexItemPtr* found = progress.Find(guid);
        MapHexItemPtr record = found ? *found : nullptr;
        // An unlocked tile needs no entity: its parts are shown and its cover goes.
        if (record && record->unlocked) {
            ShowRelateHexPart(info.RelateGuid, info.ExtraRelateGuids, info.MapId, record->MapGuid, false);
            continue;
        }
        // A tile with no progress yet gets a fresh record holding its guid. It is handed to the
        // entity and not added to the progress map here.
        if (!record) {
            record = std::make_shared<MapHexItem>();
            record->MapGuid = info.Guid;
        }
        auto data = std::make_shared<HexItemEntityData>(EntityExtension::GenerateSerialId(),
                                                        static_cast<int>(EnumEntity::HexMapItem));
        data->mapId = info.MapId;
        data->rawHexItemInfo = info;
        data->mapHexItem = record;
        data->Position = info.Position;
        data->Rotation = info.Rotation;
        data->rawHexRowData = HexRowOf(guid);
        const bool guard = guid == kGuardHexGuid;
        EntityExtension::ShowEntityIfKnown(guard ? "EntityGuard" : "EntityHexItem", data);
        data->DataId = static_cast<std::int32_t>(guard ? EnumHexType::Guard : EnumHexType::MapItem);
    }
}

void GameMain::OnUpdate(float elapseSeconds, float) {
    if (!m_initialized) return;
    m_hexInterval += elapseSeconds;
    // The timer restarts from zero instead of carrying the remainder, so one long frame places at
    // most one region.
    if (m_hexInterval > HexInterval) {
        m_hexInterval = 0;
        StartInitOtherCity();
    }
}

// A region already placed (the current one) still uses up its step.
void GameMain::StartInitOtherCity() {
    if (cityIndex >= static_cast<int>(citySeq.size())) return;
    // The index moves on before the region is tried, so a region whose data is missing is not
    // retried by this sequence.
    const std::int32_t cityId = static_cast<std::int32_t>(citySeq[static_cast<size_t>(cityIndex++)]);
    if (!m_mapInfo.count(cityId)) InitCityHex(cityId);
}

// Reads the pose from the hero's scene object, so SetUp has to have placed it first. If that
// object is gone, the record keeps its default pose and a null scene target.
void GameMain::ShowPlayer() {
    const int heroId = EntityExtension::PlayerEntityId();
    auto data = std::make_shared<PlayerEntityData>(heroId, static_cast<int>(EnumEntity::Player));
    data->sceneTarget = role.Get();
    if (engine::GameObject* body = role.Get()) {
        data->Position = body->GetTransform()->Position();
        data->Rotation = body->GetTransform()->Rotation();
    }
    EntityExtension::ShowEntityIfKnown("Player", std::move(data));
}

void GameMain::OnEntityShowSuccessful(void*, const framework::ShowEntitySuccessEventArgs& e) {
    if (e.entityId == EntityExtension::PlayerEntityId()) m_initialized = true;
}

// Requests without a logic name or a record are dropped. The record is shared, so it survives the
// event's Clear once the entity holds it.
void GameMain::OnShowEntityInLevel(void*, const ShowEntityInLevelEventArgs& e) {
    if (e.entityType.empty() || !e.entityData) return;
    EntityExtension::ShowEntity(e.entityType, e.entityData);
}

void GameMain::OnUnlockHexItem(void*, const UnlockHexEventArgs& e) {
    if (!e.hexSummary) return;
    const HexSummary& summary = *e.hexSummary;
    // Passing true leaves the tile's cover alone; this path just shows the parts and starts their
    // generators.
    ShowRelateHexPart(summary.relateGuid, summary.extraRelateGuids, summary.mapId, summary.guid, true);
}

void GameMain::OnStartGame(void*, const StartGameEventArgs&) {
    // Reverses the state InitCamera set up; either camera may be missing from the scene.
    if (vcam1) vcam1->SetActive(true);
    if (vcam2) vcam2->SetActive(false);
    ShowPlayer();
    if (GameEntry::PlayerShipLane) GameEntry::PlayerShipLane->initUnLockWay();
}

}  // namespace Marova
