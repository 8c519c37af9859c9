/*
 * Keeps the state of the resource nodes, keyed by entity name. initBuilds fills the map from the
 * settings store, loadInfo creates a node or brings it in line with its Build row, gatherBuild
 * takes stock and restock refills empty nodes after their wait. Save puts the whole map into the
 * settings store; restock is the only method here that then calls the store's own Save. Rows come
 * through a pointer cache that initBuilds empties.
 */
#include "game/progress/BuildInfoComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/SavedValue.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {

namespace {
// lastGatherTime is a 32-bit field, so the time is clamped to that range and does not wrap round.
std::int32_t Now() { return SavedValue::ClampInt32(UtilsUtility::getUnixTime()); }
}  // namespace

void BuildInfoComponent::initBuilds() {
    data.clear();
    drBuild.clear();
    reported_.clear();
    if (!GameEntry::Setting) return;
    auto read = [this](const engine::json::Value& doc) {
        if (!doc.IsObject()) return false;
        for (const auto& m : doc.GetObject()) {
            const auto& v = m.value;
            // One entry that is not an object rejects the whole document, not just that node.
            if (!v.IsObject()) return false;
            auto num = [&v](const char* name) {
                const auto* x = engine::json::Member(v, name);
                // A missing field reads as 0 and does not make the entry fail.
                return x ? SavedValue::ToInt32(*x) : 0;
            };
            BuildEntityInfo info;
            info.cityId = static_cast<EnumCity>(num("cityId"));
            info.buildid = num("buildid");
            info.materid = static_cast<EnumMaterial>(num("materid"));
            info.stockUp = num("stockUp");
            info.stock = num("stock");
            info.lastGatherTime = num("lastGatherTime");
            data.Set(std::string_view(m.name.GetString(), m.name.GetStringLength()), info);
        }
        return true;
    };
    // The reader adds nodes as it goes, so if the third entry is bad the first two are already in
    // the map. Clearing it avoids running on half a save.
    if (SavedValue::Load(*GameEntry::Setting, Constant::Setting::BuildEntityInfo, read) ==
        SavedValue::LoadResult::Unreadable)
        data.clear();
}

const DRBuild* BuildInfoComponent::GetBuildRow(std::int32_t id) {
    if (auto it = drBuild.find(id); it != drBuild.end()) return it->second;
    const DRBuild* row = nullptr;
    if (GameEntry::DataTable)
        if (auto* table = GameEntry::DataTable->GetDataTable<DRBuild>()) row = table->GetDataRow(id);
    if (!row) {
        // Logs once per id, since restock() may ask for the same missing row on every call;
        // initBuilds() resets this.
        if (!reported_[id])
            engine::Log::Error("Build.Entity.Info: Build row " + std::to_string(id) +
                               " does not exist; its nodes are left as saved and never restocked");
        reported_[id] = true;
        return nullptr;  // not cached: a later table load may bring it
    }
    drBuild.emplace(id, row);
    return row;
}

BuildEntityInfo* BuildInfoComponent::loadInfo(std::int32_t entityId, const engine::GameObject* entity,
                                              EnumCity cityId) {
    return entity ? loadInfo(entityId, entity->Name(), cityId) : nullptr;
}

// Returns null when the Build row is missing, even for a node that is in the save. The returned
// pointer refers to the entry held in data, which keeps ownership.
BuildEntityInfo* BuildInfoComponent::loadInfo(std::int32_t entityId, std::string_view entityName, EnumCity cityId) {
    const DRBuild* row = GetBuildRow(entityId);
    if (!row) return nullptr;
    BuildEntityInfo* info = data.Find(entityName);
    if (!info) {
        BuildEntityInfo fresh;
        fresh.cityId = cityId;
        fresh.buildid = entityId;
        fresh.materid = static_cast<EnumMaterial>(row->Material());
        fresh.stockUp = fresh.stock = row->Stock();
        fresh.lastGatherTime = Now();
        data.Set(entityName, fresh);
        // Fetched again so that the updates below reach the stored entry and not the local
        // `fresh`.
        info = data.Find(entityName);
    }
    info->cityId = cityId;
    info->stockUp = row->Stock();
    // Needs the new stockUp from the line above. With a limit of 5 a saved 8 becomes 5, while a
    // saved 3 stays 3: a higher limit does not add stock.
    info->stock = std::min(info->stockUp, info->stock);
    info->materid = static_cast<EnumMaterial>(row->Material());
    return info;
}

int BuildInfoComponent::needRank(std::string_view entityName) {
    const BuildEntityInfo* info = data.Find(entityName);
    const DRBuild* row = info ? GetBuildRow(info->buildid) : nullptr;
    // 0 stands for an unknown entity or a missing row as well as for a rank of 0.
    return row ? row->Rank() : 0;
}

int BuildInfoComponent::gatherBuild(std::string_view entityName, std::int32_t value) {
    BuildEntityInfo* info = data.Find(entityName);
    if (!info) return 0;
    // Limits the amount to what is left and never below zero: with a stock of 3, asking for 5
    // takes 3 and asking for -2 takes 0.
    const std::int32_t taken = info->stock > 0 ? std::max(0, std::min(info->stock, value)) : 0;
    info->stock -= taken;
    info->lastGatherTime = Now();
    if (taken > 0) Save();
    return taken;
}

bool BuildInfoComponent::restock() {
    bool any = false;
    const std::int64_t now = UtilsUtility::getUnixTime();
    for (auto& [name, info] : data) {
        // Only empty nodes refill; one with a single unit left waits until that is taken.
        if (info.stock > 0) continue;
        const DRBuild* row = GetBuildRow(info.buildid);
        if (!row) continue;
        const float renew = GameEntry::PlayerCity ? GameEntry::PlayerCity->getCityPropValue(info.cityId, EnumCityProp::Renew)
                                                  : 0.f;
        // The Renew value counts as time already waited: with an interval of 300 and a Renew of
        // 60, the node refills once 240 have passed. The subtraction is done on integers before
        // the cast, because a float cannot hold a present-day Unix time to the second.
        if (renew + float(now - info.lastGatherTime) < float(row->RenewInterval())) continue;
        info.stock = info.stockUp;
        engine::Log::Info("restock " + name + " " + std::to_string(info.stock));
        if (GameEntry::Event) GameEntry::Event->Fire(this, BuildRestockEventArgs::Create(name, info.stock));
        any = true;
    }
    // Saved once after the loop, however many nodes were refilled.
    if (any) {
        Save();
        if (GameEntry::Setting) GameEntry::Setting->Save();
    }
    return any;
}

void BuildInfoComponent::Save() {
    if (!GameEntry::Setting) return;
    writer_.Clear();
    auto& w = writer_.Stream();
    w.StartObject();
    for (const auto& [name, info] : data) {
        w.Key(name.data(), rapidjson::SizeType(name.size()));
        w.StartObject();
        // The field names must match those initBuilds() reads; a name changed on one side only
        // would load as 0.
        w.Key("cityId");
        w.Int(static_cast<int>(info.cityId));
        w.Key("buildid");
        w.Int(info.buildid);
        w.Key("materid");
        w.Int(static_cast<int>(info.materid));
        w.Key("stockUp");
        w.Int(info.stockUp);
        w.Key("stock");
        w.Int(info.stock);
        w.Key("lastGatherTime");
        w.Int(info.lastGatherTime);
        w.EndObject();
    }
    w.EndObject();
    GameEntry::Setting->SetObject(Constant::Setting::BuildEntityInfo, std::string(writer_.View()));
}

}  // namespace Marova
