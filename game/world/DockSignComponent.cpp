/*
 * Keeps a sign for each dock build id and switches it between marker and button as the hero comes
 * and goes. showSign and the arrival handler both find the equipment with DockType, get an item
 * from ItemFor and bind it to a follower record from OwnerOf; leaving just flips an item that
 * already exists. The shared state is barItems, matched by m_cityId. The item sets that id in born
 * or Init, so a new item has to be bound before a later lookup can find it.
 */
#include "game/world/DockSignComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventManager.h"
#include "game/data/WorldRows.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/City.h"
#include "game/world/DockSignItem.h"
#include "game/world/EntityExtension.h"

namespace Marova {

void DockSignComponent::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    BaseBarComponent::Read(value, ctx);
    ctx.RefLater(value, "dockSignHeroItem", [this](engine::GameObject* go) { dockSignHeroItem = go; });
}

void DockSignComponent::StartBar() {
    BaseBarComponent::StartBar();
    // A repeated StartBar must not register the handlers twice. While there is no event manager
    // the flag stays false, so a later call can still subscribe.
    if (subscribed_ || !GameEntry::Event) return;
    GameEntry::Event->Subscribe(this, &DockSignComponent::OnUserArrive);
    GameEntry::Event->Subscribe(this, &DockSignComponent::OnUserLeave);
    subscribed_ = true;
}

void DockSignComponent::OnDestroy() {
    if (subscribed_ && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &DockSignComponent::OnUserArrive);
        GameEntry::Event->Unsubscribe(this, &DockSignComponent::OnUserLeave);
    }
    subscribed_ = false;
    BaseBarComponent::OnDestroy();
}

EnumFarmEquip DockSignComponent::DockType(int buildId) {
    auto* table = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRDock>() : nullptr;
    const DRDock* row = table ? table->GetDataRow(buildId) : nullptr;
    if (!row) {
        engine::Log::Error("Dock row " + std::to_string(buildId) + " not found: its sign shows no equipment");
        return EnumFarmEquip::None;
    }
    engine::Log::Info("get dock type " + std::to_string(row->Type()));
    const int type = row->Type();
    // The table value is cast when it lies between 0 and None inclusive; -1 or a number above None
    // falls back to None, which makes ItemFor pick the hero's template for a new sign.
    return type >= 0 && type <= static_cast<int>(EnumFarmEquip::None) ? static_cast<EnumFarmEquip>(type)
                                                                        : EnumFarmEquip::None;
}

std::shared_ptr<EntityDataFollower> DockSignComponent::OwnerOf(int entityId, int typeId, engine::Transform* follow,
                                                              EnumFarmEquip type) {
    auto owner = std::make_shared<EntityDataFollower>(entityId, typeId);
    owner->Follow = follow;
    owner->Offset = engine::Vector3(0, getUpNum(type), 0);
    return owner;
}

// An existing sign for the build id wins whatever its look, so the type matters just when a new
// item is created: None uses dockSignHeroItem as the template, other types pass null to
// CreateBarItem.
DockSignItem* DockSignComponent::ItemFor(int buildId, EnumFarmEquip type) {
    for (const auto& ref : barItems)
        if (auto* item = dynamic_cast<DockSignItem*>(ref.Get()); item && item->m_cityId == buildId) return item;
    engine::GameObject* from = type == EnumFarmEquip::None ? dockSignHeroItem.Get() : nullptr;
    auto* item = dynamic_cast<DockSignItem*>(CreateBarItem(from));
    if (item) barItems.emplace_back(item);
    return item;
}

DockSignItem* DockSignComponent::showSign(City* dock, int buildId) {
    if (!dock) return nullptr;
    const EnumFarmEquip type = DockType(buildId);
    DockSignItem* item = ItemFor(buildId, type);
    if (item) item->born(OwnerOf(dock->Id(), dock->TypeId(), dock->GetTransform(), type), m_CachedCanvas.Get(), buildId, type);
    return item;
}

void DockSignComponent::OnUserArrive(void*, const UserArriveBuildEventArgs& e) {
    if (e.buildType != EnumEntity::Dock) return;
    // The transform to follow comes from the dock's entity, found by the event's id; without that
    // entity the sign stays as it was.
    framework::Entity* entity = EntityExtension::GetGameEntity(e.entityId);
    if (!entity) return;
    const EnumFarmEquip type = DockType(e.buildId);
    if (DockSignItem* item = ItemFor(e.buildId, type))
        item->Init(OwnerOf(e.entityId, static_cast<int>(e.buildType), entity->GetTransform(), type),
                   m_CachedCanvas.Get(), e.buildId, type);
}

void DockSignComponent::OnUserLeave(void*, const UserLeaveBuildEventArgs& e) {
    if (e.buildType != EnumEntity::Dock) return;
    for (const auto& ref : barItems)
        if (auto* item = dynamic_cast<DockSignItem*>(ref.Get()); item && item->m_cityId == e.buildId) item->leave();
}

}  // namespace Marova
