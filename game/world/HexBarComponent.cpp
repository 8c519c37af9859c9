/*
 * Keeps one panel per entity id. InitBar finds or creates it; the other calls act on an existing
 * panel and do nothing when the entity has none or is null.
 */
#include "game/world/HexBarComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/world/HexBarItem.h"

namespace Marova {

HexBarItem* HexBarComponent::GetActiveHPBarItem(const EntityData* entity) const {
    return entity ? dynamic_cast<HexBarItem*>(FindItem(entity->Id)) : nullptr;
}

void HexBarComponent::InitBar(std::shared_ptr<EntityDataFollower> entityData, const Info& data, bool visible) {
    if (!entityData) return;
    // The lookup has to come before Init, because the move there empties entityData.
    HexBarItem* item = GetActiveHPBarItem(entityData.get());
    if (!item) {
        item = dynamic_cast<HexBarItem*>(CreateBarItem());
        if (!item) return;
        barItems.emplace_back(item);
    }
    item->Init(std::move(entityData), m_CachedCanvas.Get());
    // Filled even when it is to be hidden, so SetUIVisible can show it later without new data.
    item->UpdateUI(data);
    item->GetGameObject()->SetActive(visible);
}

void HexBarComponent::UpdateBar(const EntityData* entityData, const Info& data) {
    if (HexBarItem* item = GetActiveHPBarItem(entityData)) item->UpdateUI(data);
}

void HexBarComponent::UpdateBar(const EntityData* entityData, const Info& data, float sRatio) {
    HexBarItem* item = GetActiveHPBarItem(entityData);
    if (!item) return;
    item->UpdateUI(data);
    // Size and opacity share the ratio: 0.5 gives a panel of half size at alpha 0.5.
    item->GetTransform()->SetLocalScale({sRatio, sRatio, 1});
    item->SetAlpha(sRatio);
}

void HexBarComponent::SetUIVisible(const EntityData* entityData, bool visible) {
    if (HexBarItem* item = GetActiveHPBarItem(entityData)) item->GetGameObject()->SetActive(visible);
}

void HexBarComponent::RemoveBar(const EntityData* entityData) {
    if (HexBarItem* item = GetActiveHPBarItem(entityData)) HideBar(item);
}

}  // namespace Marova
