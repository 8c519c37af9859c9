/*
 * Turns time passed on unlocked ship lanes into materials and keeps them in a store until the
 * player collects them. unLockShipLine starts a lane's clock, produceAllLane converts the elapsed
 * seconds into units and restarts the clocks of lanes that paid, and getLaneMatial moves the store
 * into the player's bag. initShipLane has to run first, then initUnLockWay, which shows ships for
 * the loaded lanes. Lanes and store are saved as separate values, and timeMaterials is an unsaved
 * tally beside the store.
 */
#include "game/progress/PlayerShipLane.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"
#include "game/world/Ship.h"

namespace Marova {

namespace {
std::int32_t Now() { return SavedValue::ClampInt32(UtilsUtility::getUnixTime()); }

// Merges by material, so several lanes yielding the same one end up as a single entry.
void AddTo(std::vector<MaterialItem>& list, EnumMaterial id, std::int32_t n) {
    for (MaterialItem& m : list)
        if (m.id == id) {
            m.number = SavedValue::SaturatingAdd(m.number, n);
            return;
        }
    list.emplace_back(id, n);
}

void AddTo(PlayerShipLane::Bag& bag, EnumMaterial id, std::int32_t n) {
    if (MaterialItem* m = PlayerMaterial::FindIn(bag, id)) {
        m->number = SavedValue::SaturatingAdd(m->number, n);
        m->lastAddTime = Now();
        return;
    }
    auto fresh = std::make_unique<MaterialItem>(id, n);
    fresh->lastAddTime = Now();
    bag.push_back(std::move(fresh));
}

// Nearest whole number, halves to the even neighbour, within int32.
std::int32_t RoundToEven(float v) {
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31. From there on the limit is returned directly,
    // because casting a float outside int32 is undefined.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(std::nearbyintf(v));
}
}  // namespace

// A clock set back before the last production counts as 0 seconds, and a long absence counts as
// MaxProduceSeconds at most.
std::int32_t ShipLane::getProductTime() const {
    return std::clamp(Now() - lastProduceTime_, 0, MaxProduceSeconds);
}

void ShipLane::produce() { lastProduceTime_ = Now(); }

void PlayerShipLane::initShipLane() {
    shipLines.clear();
    materials.clear();
    timeMaterials.clear();
    unLockShipLinesWay.clear();
    reported_.clear();
    playerGetMatTime_ = 0;
    framework::SettingsStore* store = GameEntry::Setting;
    if (!store) return;
    // Lanes are filed by their "id" member, not by the property name, and a repeated id replaces
    // the earlier lane. An entry without an id refuses the whole document; lanes read before it
    // are already in shipLines, so the caller clears them.
    auto readLanes = [this](const engine::json::Value& doc) {
        if (!doc.IsObject()) return false;
        for (const auto& m : doc.GetObject()) {
            const auto* id = engine::json::Member(m.value, "id");
            if (!id) return false;
            const auto* u = engine::json::Member(m.value, "unlockTime");
            const auto* p = engine::json::Member(m.value, "lastProduceTime");
            ShipLane lane(SavedValue::ToInt32(*id), u ? SavedValue::ToInt32(*u) : 0, p ? SavedValue::ToInt32(*p) : 0);
            if (ShipLane* known = FindLane(lane.id()))
                *known = lane;
            else
                shipLines.push_back(lane);
        }
        return true;
    };
    if (SavedValue::Load(*store, Constant::Setting::PlayerShipLane, readLanes) == SavedValue::LoadResult::Unreadable)
        shipLines.clear();
    auto readStore = [this](const engine::json::Value& doc) { return PlayerMaterial::ReadBag(doc, materials); };
    if (SavedValue::Load(*store, Constant::Setting::PlayerLaneMaterial, readStore) ==
        SavedValue::LoadResult::Unreadable)
        materials.clear();
    if (const framework::SettingValue* t = store->Find(Constant::Setting::playerGetLaneMatTime)) {
        if (t->type == framework::SettingType::Int) {
            playerGetMatTime_ = SavedValue::ClampInt32(t->i);
        } else {
            engine::Log::Error("saved value \"Player.GetLaneMat.Time\" is not an integer; kept as "
                               "\"Player.GetLaneMat.Time.unreadable\" and started from 0");
            SavedValue::KeepAside(*store, Constant::Setting::playerGetLaneMatTime, t->s);
        }
    }
}

// The result points into the vector, so adding a lane can invalidate it; use it before the next
// unlock.
ShipLane* PlayerShipLane::FindLane(std::int32_t id) {
    for (ShipLane& l : shipLines)
        if (l.id() == id) return &l;
    return nullptr;
}

const DRShipLane* PlayerShipLane::getShipLineById(std::int32_t id) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRShipLane>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Logs once per lane id until initShipLane clears reported_, since the production passes ask for
// the same rows again and again.
const DRShipLane* PlayerShipLane::LaneRow(std::int32_t id) {
    if (const DRShipLane* row = getShipLineById(id)) return row;
    if (std::find(reported_.begin(), reported_.end(), id) == reported_.end()) {
        reported_.push_back(id);
        engine::Log::Error("Player.ShipLane: lane " + std::to_string(id) +
                           " has no ShipLane row; it stays saved but produces nothing");
    }
    return nullptr;
}

// Lanes have a direction: A to B and B to A are different rows.
const DRShipLane* PlayerShipLane::getShipLine(EnumCity city1, EnumCity city2) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRShipLane>();
    if (!table) return nullptr;
    const int a = static_cast<int>(city1), b = static_cast<int>(city2);
    return table->GetDataRow([&](const DRShipLane& r) { return r.City1() == a && r.City2() == b; });
}

std::vector<const DRShipLane*> PlayerShipLane::getCityShipLane(EnumCity cityId) {
    std::vector<const DRShipLane*> out;
    if (!GameEntry::DataTable) return out;
    if (auto* table = GameEntry::DataTable->GetDataTable<DRShipLane>()) {
        const int c = static_cast<int>(cityId);
        table->GetDataRows([&](const DRShipLane& r) { return r.City1() == c; }, out);
    }
    return out;
}

// Locked means the row exists and the player does not own it, so a pair of cities with no lane
// between them is not locked. The cast only reaches the non-const FindLane; nothing is changed.
bool PlayerShipLane::LaneIsLock(EnumCity city1, EnumCity city2) const {
    const DRShipLane* row = getShipLine(city1, city2);
    return row && !const_cast<PlayerShipLane*>(this)->FindLane(row->Id());
}

void PlayerShipLane::initUnLockWay() {
    if (!wayRoot_)
        if (engine::GameObject* root = engine::GameObject::Find(WayRootName)) {
            wayRoot_ = root;
            root->SetActive(false);
        }
    // Walks a copy, so the loop holds no reference into shipLines while ships are being shown.
    for (const ShipLane& lane : std::vector<ShipLane>(shipLines)) doUnLockWay(lane.id());
}

void PlayerShipLane::doUnLockWay(std::int32_t lineId) {
    const DRShipLane* row = LaneRow(lineId);
    if (!row) return;
    const std::string name(detail::TrimBlanks(row->WayName()));
    if (name.empty() || std::find(unLockShipLinesWay.begin(), unLockShipLinesWay.end(), name) != unLockShipLinesWay.end())
        return;
    // Noted before the scene is searched, so lanes sharing a WayName get one ship between them,
    // and a name is handled once until initShipLane clears the list.
    unLockShipLinesWay.push_back(name);
    engine::GameObject* root = wayRoot_.Get();
    engine::Transform* way = root ? root->GetTransform()->Find(name) : nullptr;
    if (!way || way->ChildCount() == 0) return;
    auto data = std::make_shared<ShipEntityData>(EntityExtension::GenerateSerialId(),
                                                 static_cast<int>(EnumEntity::CityLaneShip), way->GetGameObject());
    // The way's first child gives the ship its starting place and heading, which is why a way
    // without children was turned away above.
    data->Position = way->GetChild(0)->Position();
    data->Rotation = way->GetChild(0)->Rotation();
    EntityExtension::ShowEntity<Ship>(std::move(data));
}

// Needs rows for both directions and adds whichever the player lacks. With one direction already
// owned, only the other is added and the result is true; with both owned, it is false and nothing
// is saved.
bool PlayerShipLane::unLockShipLine(EnumCity cityId1, EnumCity cityId2) {
    const DRShipLane* forward = getShipLine(cityId1, cityId2);
    const DRShipLane* back = getShipLine(cityId2, cityId1);
    if (!forward || !back) return false;
    bool any = false;
    for (const DRShipLane* row : {forward, back}) {
        if (FindLane(row->Id())) continue;
        // The production clock starts at the unlock, so a new lane has no earlier time to pay for.
        shipLines.emplace_back(row->Id(), Now(), Now());
        doUnLockWay(row->Id());
        any = true;
    }
    if (!any) return false;
    // Zero means no collection time has been set yet, so the first unlock starts it and later
    // unlocks leave it alone.
    if (playerGetMatTime_ == 0) {
        playerGetMatTime_ = Now();
        if (GameEntry::Setting) GameEntry::Setting->SetInt(Constant::Setting::playerGetLaneMatTime, playerGetMatTime_);
    }
    SaveLanes();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    return true;
}

// Adds to the saved store and also to timeMaterials. Collecting empties only the store; the tally
// for a material goes when removeTimeMat is called for it.
bool PlayerShipLane::AddMaterial(EnumMaterial materialId, std::int32_t number) {
    AddTo(materials, materialId, number);
    SaveStore();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    AddTo(timeMaterials, materialId, number);
    return true;
}

// Each income entry yields number per trip, with the trip shortened by the speed bonus and the
// yield raised by the income bonus. For 10 units, LaneTime 60, speed 20 and income 50, a trip
// takes 60 / 1.2 = 50 seconds, so 30 seconds give 1.5 * (10 / 50) * 30 = 9 units. Results are
// added to what outMat already holds.
bool PlayerShipLane::getLineProduce(const DRShipLane& line, float speedValue, float inComeValue, float seconds,
                                    std::vector<MaterialItem>& outMat, bool produce) {
    const float incomeFactor = inComeValue / 100.f + 1.f;
    const float speedFactor = speedValue / 100.f + 1.f;
    if (line.LaneTime() <= 0 || speedFactor <= 0) {
        if (std::find(reported_.begin(), reported_.end(), line.Id()) == reported_.end()) {
            reported_.push_back(line.Id());
            engine::Log::Error("ShipLane row " + std::to_string(line.Id()) + ": LaneTime " +
                               std::to_string(line.LaneTime()) + " with speed factor " + std::to_string(speedFactor) +
                               " must both be above 0; the lane produces nothing");
        }
        return false;
    }
    std::vector<MaterialItem> income = splitNeedMat(line.Income());
    // Amounts gather here first, so a lane refused at a later entry leaves outMat untouched.
    produceScratch_.clear();
    for (const MaterialItem& entry : income) {
        const float perTrip = line.LaneTime() / speedFactor;
        const float amount = (incomeFactor * (float(entry.number) / perTrip)) * seconds;
        const std::int32_t whole = RoundToEven(amount);
        // When really producing, every entry must reach a whole unit, or the lane waits with its
        // clock running and no time is lost. An amount of 0.5 rounds to 0 and waits; 0.6 rounds to
        // 1 and pays. A preview instead leaves out the zero entries and keeps the rest.
        if (produce && whole <= 0) return false;
        if (whole > 0) produceScratch_.emplace_back(entry.id, whole);
    }
    for (const MaterialItem& m : produceScratch_) AddTo(outMat, m.id, m.number);
    return true;
}

bool PlayerShipLane::produceAllLane() {
    std::vector<MaterialItem> outMat;
    struct CityValues {
        std::int32_t city;
        float speed, income;
    };
    // City values are looked up once per pass and reused for the other lanes leaving the same
    // city.
    std::vector<CityValues> cities;
    bool any = false;
    for (ShipLane& lane : shipLines) {
        const DRShipLane* row = LaneRow(lane.id());
        if (!row) continue;
        auto it = std::find_if(cities.begin(), cities.end(), [&](const CityValues& c) { return c.city == row->City1(); });
        if (it == cities.end()) {
            const auto city = static_cast<EnumCity>(row->City1());
            const PlayerCity* pc = GameEntry::PlayerCity;
            cities.push_back({row->City1(), pc ? pc->getCityPropValue(city, EnumCityProp::ShipSpeed) : 0.f,
                              pc ? pc->getCityPropValue(city, EnumCityProp::ShipIncome) : 0.f});
            // push_back may have moved the elements, so the iterator is taken again.
            it = cities.end() - 1;
        }
        if (getLineProduce(*row, it->speed, it->income, float(lane.getProductTime()), outMat, true)) {
            // Restarted only after a payout; a refused lane keeps adding up seconds for the next
            // pass.
            lane.produce();
            any = true;
        }
    }
    if (!any) return false;
    for (const MaterialItem& m : outMat) AddMaterial(m.id, m.number);
    SaveLanes();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    return true;
}

// A forecast for the given number of seconds: it uses the same formula but moves no clock and
// stores nothing.
std::vector<MaterialItem> PlayerShipLane::getCityLanesProduce(EnumCity cityId, float seconds) {
    std::vector<MaterialItem> out;
    const PlayerCity* pc = GameEntry::PlayerCity;
    const float speed = pc ? pc->getCityPropValue(cityId, EnumCityProp::ShipSpeed) : 0.f;
    const float income = pc ? pc->getCityPropValue(cityId, EnumCityProp::ShipIncome) : 0.f;
    for (const ShipLane& lane : shipLines) {
        const DRShipLane* row = LaneRow(lane.id());
        if (row && row->City1() == static_cast<int>(cityId)) getLineProduce(*row, speed, income, seconds, out, false);
    }
    return out;
}

// Null when there is nothing to collect. Otherwise the list shows what was paid, after
// multiplying: stacks of 30 and 5 with multiple 2 give 60 and 10. The collection time is reset in
// the same call.
std::unique_ptr<std::vector<MaterialItem>> PlayerShipLane::getLaneMatial(std::int32_t multiple) {
    if (materials.empty()) return nullptr;
    auto out = std::make_unique<std::vector<MaterialItem>>();
    for (const auto& m : materials) {
        const std::int32_t n = SavedValue::SaturatingMul(multiple, m->number);
        if (GameEntry::PlayerMaterial) GameEntry::PlayerMaterial->AddMaterial(m->id, n);
        out->emplace_back(m->id, n);
    }
    materials.clear();
    playerGetMatTime_ = Now();
    SaveStore();
    if (GameEntry::Setting) {
        GameEntry::Setting->SetInt(Constant::Setting::playerGetLaneMatTime, playerGetMatTime_);
        GameEntry::Setting->Save();
    }
    return out;
}

void PlayerShipLane::removeTimeMat(EnumMaterial matid) {
    std::erase_if(timeMaterials, [matid](const std::unique_ptr<MaterialItem>& m) { return m->id == matid; });
}

// Only updates the value in the settings store; both callers follow with Setting->Save() to send
// it to storage.
void PlayerShipLane::SaveLanes() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    for (const ShipLane& l : shipLines) {
        const std::string key = std::to_string(l.id());
        w.Key(key.data(), rapidjson::SizeType(key.size()));
        w.StartObject();
        w.Key("id");
        w.Int(l.id());
        w.Key("unlockTime");
        w.Int(l.unlockTime());
        w.Key("lastProduceTime");
        w.Int(l.lastProduceTime());
        w.EndObject();
    }
    w.EndObject();
    GameEntry::Setting->SetObject(Constant::Setting::PlayerShipLane, std::string(writer_.View()));
}

void PlayerShipLane::SaveStore() {
    if (!GameEntry::Setting) return;
    // The writer is shared with SaveLanes, so it has to be emptied before each use.
    writer_.Clear();
    PlayerMaterial::WriteBag(writer_.Stream(), materials);
    GameEntry::Setting->SetObject(Constant::Setting::PlayerLaneMaterial, std::string(writer_.View()));
}

}  // namespace Marova
