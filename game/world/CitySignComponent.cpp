/*
 * Keeps the signs that hang over cities and opens or closes their exchange panels.
 * showCityExchange puts a sign up for a city, OnUserArrive sets one up with its panel open, and
 * OnUserLeave closes the panel but leaves the sign. Both setups go through ItemFor, which reuses
 * the item found for an entity id before it creates one. The arrive and leave events are heard
 * only after StartBar has subscribed, and OnDestroy ends that.
 */
#include "game/world/CitySignComponent.h"

#include "framework/entity/EntityLogic.h"
#include "framework/event/EventManager.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/world/City.h"
#include "game/world/CitySignItem.h"
#include "game/world/EntityExtension.h"

namespace Marova {

namespace {
engine::Vector3 SignOffset(int cityId) {
    return cityId == CitySignComponent::StormSeaCity ? engine::Vector3(0, 7, 0) : engine::Vector3(0);
}
}  // namespace

void CitySignComponent::StartBar() {
    BaseBarComponent::StartBar();
    // If StartBar runs again, the flag keeps the handlers from being subscribed twice; without an
    // event manager it stays false, so a later run can still subscribe.
    if (subscribed_ || !GameEntry::Event) return;
    GameEntry::Event->Subscribe(this, &CitySignComponent::OnUserArrive);
    GameEntry::Event->Subscribe(this, &CitySignComponent::OnUserLeave);
    subscribed_ = true;
}

void CitySignComponent::OnDestroy() {
    if (subscribed_ && GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &CitySignComponent::OnUserArrive);
        GameEntry::Event->Unsubscribe(this, &CitySignComponent::OnUserLeave);
    }
    subscribed_ = false;
    BaseBarComponent::OnDestroy();
}

CitySignItem* CitySignComponent::ItemFor(int entityId) {
    if (auto* item = dynamic_cast<CitySignItem*>(FindItem(entityId))) return item;
    auto* item = dynamic_cast<CitySignItem*>(CreateBarItem());
    // OnUserLeave walks barItems, so a new sign has to be recorded there or its panel would stay
    // open.
    if (item) barItems.emplace_back(item);
    return item;
}

void CitySignComponent::showCityExchange(City* city, int cityId) {
    if (!city) return;
    auto owner = std::make_shared<EntityDataFollower>(city->Id(), city->TypeId());
    owner->Follow = city->GetTransform();
    owner->Offset = SignOffset(cityId);
    // The condition reads owner->Id before the body moves owner away.
    if (CitySignItem* item = ItemFor(owner->Id)) item->initExchangePro(std::move(owner), m_CachedCanvas.Get(), cityId);
}

// The first time a city is shown it is unlocked, with a lane to every city unlocked before it;
// the lane form shows what was opened.
void CitySignComponent::unLockCity(int buildId) {
    PlayerActionComponent* action = GameEntry::PlayerAction;
    if (!action) return;
    const auto city = static_cast<EnumCity>(buildId);
    // A failed city unlock stops before the lanes are touched, and the form opens only when both
    // steps succeed.
    if (!action->unLockCity(city).ok()) return;
    if (!action->unLockShipLane(city).ok()) return;
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIShipLineForm, std::make_shared<CityIdParams>(buildId));
}

void CitySignComponent::HideBar(BaseBarItem* item) {
    if (auto* sign = dynamic_cast<CitySignItem*>(item)) sign->hideExchange();
}

void CitySignComponent::OnUserArrive(void*, const UserArriveBuildEventArgs& e) {
    if (e.buildType != EnumEntity::City || e.buildId == 0) return;
    framework::Entity* entity = EntityExtension::GetGameEntity(e.entityId);
    if (!entity) return;
    auto owner = std::make_shared<EntityDataFollower>(e.entityId, static_cast<int>(e.buildType));
    owner->Follow = entity->GetTransform();
    owner->Offset = SignOffset(e.buildId);
    if (CitySignItem* item = ItemFor(e.entityId)) item->Init(std::move(owner), m_CachedCanvas.Get(), e.buildId);
}

void CitySignComponent::OnUserLeave(void*, const UserLeaveBuildEventArgs& e) {
    if (e.buildType != EnumEntity::City) return;
    // Signs are matched by city id here, not by entity id as in ItemFor. HideBar only closes a
    // panel, so barItems does not change during the loop.
    for (const auto& ref : barItems)
        if (auto* item = dynamic_cast<CitySignItem*>(ref.Get()); item && item->m_cityID == e.buildId) HideBar(item);
}

}  // namespace Marova
