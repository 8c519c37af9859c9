/*
 * Turns a type id into an asset path and an entity group, then passes the show request to the
 * entity manager. The ShowEntity variants converge on Show, which parks the shared record in
 * Pending and gives the manager just the raw pointer. A logic that needs the record for longer has
 * to take its share through HoldData before the entry is erased. Serial ids, the cached hero and
 * Pending are static state, cleared together by ResetRun.
 */
#include "game/world/EntityExtension.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "game/data/WorldRows.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

int EntityExtension::s_SerialId = 0;
engine::Ref<framework::Entity> EntityExtension::playerEntity;

namespace {

// Records of shows still loading; the logic takes its share in OnShow.
std::unordered_map<const EntityData*, EntityDataPtr>& Pending() {
    static std::unordered_map<const EntityData*, EntityDataPtr> pending;
    return pending;
}

const DREntity* EntityRow(int typeId) {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DREntity>();
    return table ? table->GetDataRow(typeId) : nullptr;
}

// Callers must have checked GameEntry::Entity. A name without a DREntityGroup row still gets a
// group, with all settings zero, so the show can go ahead.
void EnsureGroup(const std::string& name) {
    framework::EntityManager* entities = GameEntry::Entity;
    if (entities->HasEntityGroup(name)) return;
    const DREntityGroup* row = nullptr;
    if (GameEntry::DataTable)
        if (auto* groups = GameEntry::DataTable->GetDataTable<DREntityGroup>())
            row = groups->GetDataRow([&](const DREntityGroup& g) { return g.Name() == name; });
    if (row)
        entities->AddEntityGroup(name, row->ReleaseInterval(), row->Capacity(), row->ExpireTime(), row->Priority());
    else
        entities->AddEntityGroup(name, 0, 0, 0, 0);
}

}  // namespace

void EntityExtension::ResetRun() {
    // The next generated id is -1 again, so ids from the earlier run come up a second time.
    s_SerialId = 0;
    playerEntity.Reset();
    Pending().clear();
}

framework::Entity* EntityExtension::GetGameEntity(int entityId) {
    return GameEntry::Entity ? GameEntry::Entity->GetEntity(entityId) : nullptr;
}

framework::Entity* EntityExtension::GetPlayerEntity() {
    // The cached reference counts just while its entity is shown. Otherwise the hero is looked up
    // by the fixed id, and a failed lookup returns null without touching the cache.
    if (framework::Entity* e = playerEntity.Get(); e && e->IsShown()) return e;
    framework::Entity* e = GetGameEntity(s_PlayerEntityId);
    if (e) playerEntity = e;
    return e;
}

void EntityExtension::HideEntity(framework::Entity* entity) {
    if (GameEntry::Entity && entity) GameEntry::Entity->HideEntity(entity);
}

void EntityExtension::AttachEntity(framework::Entity* entity, int ownerId, const std::string& parentTransformPath,
                                   framework::UserData* userData) {
    if (!GameEntry::Entity || !entity) return;
    GameEntry::Entity->AttachEntity(entity, GameEntry::Entity->GetEntity(ownerId), parentTransformPath, userData);
}

const std::string* EntityExtension::GetEntityGroup(int typeId) {
    const DREntity* row = EntityRow(typeId);
    return row ? &row->AssetGroup() : nullptr;
}

// An empty path means the type has no row, and group is then left unchanged. group may be null, as
// GetEntities passes it.
std::string EntityExtension::AssetPathOf(int typeId, std::string* group) {
    const DREntity* row = EntityRow(typeId);
    if (!row) return {};
    if (group) *group = row->AssetGroup();
    return row->AssetGroup() == Constant::EntityGroup::Particle ? AssetUtility::GetParticleAsset(row->AssetName())
                                                                 : AssetUtility::GetEntityAsset(row->AssetName());
}

void EntityExtension::ShowEntity(framework::LogicFactory entityType, EntityDataPtr data) {
    if (!data || !GameEntry::Entity) return;
    std::string group;
    std::string asset = AssetPathOf(data->TypeId, &group);
    if (asset.empty()) return;
    EnsureGroup(group);
    Show(entityType, std::move(data), asset, group);
}

void EntityExtension::ShowEntity(const std::string& logicTypeName, EntityDataPtr data) {
    framework::LogicFactory factory = framework::LogicRegistry::Find(logicTypeName);
    if (!factory) {
        engine::Log::Error("ShowEntity: no entity logic named \"" + logicTypeName + "\" is registered");
        return;
    }
    ShowEntity(factory, std::move(data));
}

bool EntityExtension::ShowEntityIfKnown(const std::string& logicTypeName, EntityDataPtr data) {
    framework::LogicFactory factory = framework::LogicRegistry::Find(logicTypeName);
    if (!factory) {
        // This set outlives ResetRun, so a name already reported stays quiet in later runs.
        static std::unordered_set<std::string> told;
        if (told.insert(logicTypeName).second)
            engine::Log::Info("ShowEntity: entity logic \"" + logicTypeName + "\" is not registered; its entities are not shown");
        return false;
    }
    ShowEntity(factory, std::move(data));
    // True says that the logic is registered; the show itself may still do nothing, for example
    // when the type has no row.
    return true;
}

void EntityExtension::ShowEntityWithAsset(framework::LogicFactory entityType, EntityDataPtr data,
                                          const std::string& assetPath) {
    if (!data || !GameEntry::Entity) return;
    const std::string group(Constant::EntityGroup::Particle);
    // Made with zero settings when absent. If a show by type id created the group earlier, the
    // settings from its row stay.
    if (!GameEntry::Entity->HasEntityGroup(group)) GameEntry::Entity->AddEntityGroup(group, 0, 0, 0, 0);
    Show(entityType, std::move(data), assetPath, group);
}

void EntityExtension::Show(framework::LogicFactory entityType, EntityDataPtr data, const std::string& assetPath,
                           const std::string& group) {
    // A show hidden while still loading reports nothing; let its record go.
    std::erase_if(Pending(), [](const auto& p) { return !GameEntry::Entity->IsLoadingEntity(p.second->Id); });
    // Moving the shared pointer leaves the record where it is, so raw stays valid as map key and
    // as user data. The entry goes in before the manager is called, so HoldData can find it even
    // if the show completes inside that call.
    EntityData* raw = data.get();
    Pending()[raw] = std::move(data);
    framework::ShowEntityCallbacks done;
    done.success = [raw](framework::Entity*, float, framework::UserData*) { Pending().erase(raw); };
    done.failure = [raw](int, const std::string&, const std::string&, framework::UserData*) {
        Pending().erase(raw);
    };
    // A refused request drops its record here; erasing by key does no harm if a callback has
    // already removed it.
    if (!GameEntry::Entity->ShowEntity(raw->Id, entityType, assetPath, group, Constant::AssetPriority::EntityAsset,
                                       raw, std::move(done)))
        Pending().erase(raw);
}

std::vector<framework::Entity*> EntityExtension::GetEntities(int typeId) {
    std::vector<framework::Entity*> out;
    GetEntities(typeId, out);
    return out;
}

void EntityExtension::GetEntities(int typeId, std::vector<framework::Entity*>& results) {
    // Cleared before the early return, so the caller gets an empty list and not old results. Type
    // ids that share an asset yield the same entities.
    results.clear();
    if (!GameEntry::Entity) return;
    std::string asset = AssetPathOf(typeId, nullptr);
    if (!asset.empty()) GameEntry::Entity->GetEntities(asset, results);
}

EntityDataPtr EntityExtension::HoldData(EntityData* data) {
    if (!data) return nullptr;
    auto it = Pending().find(data);
    if (it != Pending().end()) return it->second;
    // Aliasing an empty shared_ptr gives a non-null pointer without a control block: the use count
    // is 0 and nothing is ever deleted through it, so the caller's record must outlive each
    // holder.
    return EntityDataPtr(EntityDataPtr(), data);
}

}  // namespace Marova
