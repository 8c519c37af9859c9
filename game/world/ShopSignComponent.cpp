/*
 * Creates the shop signs and switches them as the hero comes and goes. showSign files each new
 * item in barItems under its city id; the arrive and leave handlers find it again through
 * ItemOfCity. StartBar and OnDestroy bracket the event subscriptions.
 */
#include "game/world/ShopSignComponent.h"

#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/City.h"
#include "game/world/ShopSignItem.h"

namespace Marova {

void ShopSignComponent::StartBar() {
    BaseBarComponent::StartBar();
    // Prevents double subscription when called again. Without an event manager the flag stays
    // false, so a later call can still subscribe.
    if (subscribed_ || !GameEntry::Event) return;
    GameEntry::Event->Subscribe(this, &ShopSignComponent::OnUserArrive);
    GameEntry::Event->Subscribe(this, &ShopSignComponent::OnUserLeave);
    subscribed_ = true;
}

void ShopSignComponent::OnDestroy() {
    if (subscribed_ && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &ShopSignComponent::OnUserArrive);
        GameEntry::Event->Unsubscribe(this, &ShopSignComponent::OnUserLeave);
    }
    subscribed_ = false;
    BaseBarComponent::OnDestroy();
}

ShopSignItem* ShopSignComponent::showSign(City* shop, int cityId) {
    if (!shop) return nullptr;
    auto* item = dynamic_cast<ShopSignItem*>(CreateBarItem());
    if (!item) return nullptr;
    barItems.emplace_back(item);
    auto owner = std::make_shared<EntityDataFollower>(shop->Id(), shop->TypeId());
    owner->Follow = shop->GetTransform();
    // The key ItemOfCity searches by; the events' buildId is matched against it.
    item->m_CityId = cityId;
    item->Init(std::move(owner), m_CachedCanvas.Get());
    return item;
}

ShopSignItem* ShopSignComponent::ItemOfCity(int cityId) const {
    // Items that are gone are skipped, and the first match wins.
    for (const auto& ref : barItems)
        if (auto* item = dynamic_cast<ShopSignItem*>(ref.Get()); item && item->m_CityId == cityId) return item;
    return nullptr;
}

void ShopSignComponent::OnUserArrive(void*, const UserArriveBuildEventArgs& e) {
    // Arrivals at other building types must not be matched by id alone.
    if (e.buildType != EnumEntity::Shop) return;
    if (ShopSignItem* item = ItemOfCity(e.buildId)) item->showBtn();
}

void ShopSignComponent::OnUserLeave(void*, const UserLeaveBuildEventArgs& e) {
    if (e.buildType != EnumEntity::Shop) return;
    if (ShopSignItem* item = ItemOfCity(e.buildId)) item->hideBtn();
}

}  // namespace Marova
