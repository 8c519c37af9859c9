/*
 * Ties one city sign to its exchange panel and its rank-up button. Both setup methods place the
 * sign through the base class, store the city id and then ask the panel to show that city; Init
 * also switches the panel on first. While the item is enabled, inventory and exchange events are
 * passed on to the panel with the stored id, so m_cityID has to be set before they mean anything.
 */
#include "game/world/CitySignItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Selectable.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/ui/UIExtension.h"

namespace Marova {

void CitySignItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "cityExchange", [this](engine::GameObject* go) { cityExchange = go; });
    ctx.RefLater(value, "cityBtn", [this](engine::GameObject* go) { cityBtn = go; });
}

void CitySignItem::FindParts() {
    // References loaded by Read win; the lookup by name only fills in the ones still empty.
    if (!cityExchange) cityExchange = Part("cityExchange");
    if (!cityBtn) cityBtn = Part("cityBtn");
    if (auto* b = cityBtn ? cityBtn->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] { cityBtnClick(); });
}

ICityExchangePanel* CitySignItem::Panel() const {
    engine::GameObject* panel = cityExchange.Get();
    return panel ? panel->GetComponent<ICityExchangePanel>() : nullptr;
}

// Reports the flag that Init sets and hideExchange clears; a sign without a panel counts as
// closed.
bool CitySignItem::ExchangeOpen() const {
    if (!cityExchange) return false;
    engine::GameObject* panel = cityExchange.Get();
    return panel && panel->ActiveSelf();
}

void CitySignItem::initExchangePro(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int cityId) {
    BaseBarItem::Init(std::move(owner), parentCanvas);
    m_cityID = cityId;
    // The panel's active state is left as it is, so this call does not open a closed panel.
    if (ICityExchangePanel* p = Panel()) p->showExchangePro(m_cityID);
}

void CitySignItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int cityId) {
    BaseBarItem::Init(std::move(owner), parentCanvas);
    m_cityID = cityId;
    if (engine::GameObject* panel = cityExchange.Get()) panel->SetActive(true);
    if (ICityExchangePanel* p = Panel()) p->showExchangePro(m_cityID);
}

void CitySignItem::hideExchange() {
    if (engine::GameObject* panel = cityExchange.Get()) panel->SetActive(false);
}

void CitySignItem::cityBtnClick() {
    engine::Log::Info("city btn click");
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UICityRankUpForm, std::make_shared<CityIdParams>(m_cityID));
}

bool CitySignItem::InScreen() { return OwnerInSight(SightOffset) && !MiniGameRunning(); }

void CitySignItem::OnEnable() {
    if (subscribed_ || !GameEntry::Event) return;
    GameEntry::Event->Subscribe(this, &CitySignItem::OnMatChange);
    GameEntry::Event->Subscribe(this, &CitySignItem::OnExchange);
    subscribed_ = true;
}

void CitySignItem::OnDisable() {
    if (!subscribed_) return;
    if (GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &CitySignItem::OnMatChange);
        GameEntry::Event->Unsubscribe(this, &CitySignItem::OnExchange);
    }
    // Cleared even when the event manager is already gone, so the next OnEnable can subscribe
    // again.
    subscribed_ = false;
}

void CitySignItem::OnMatChange(void*, const PlayerMatChangeEventArgs&) {
    // A closed panel needs no refresh, because Init calls showExchangePro when it opens the panel
    // again.
    if (!ExchangeOpen()) return;
    engine::Log::Info("get exchange");
    if (ICityExchangePanel* p = Panel()) p->refreshExchange(m_cityID);
}

void CitySignItem::OnExchange(void*, const PlayerExChangeEventArgs& e) {
    // Unlike OnMatChange this has no open check, so a closed panel is told about the exchange too.
    if (ICityExchangePanel* p = Panel()) p->getExchangeMat(m_cityID, e.matierId, e.number);
}

}  // namespace Marova
