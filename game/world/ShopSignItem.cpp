/*
 * Switches a shop's sign between marker and button and opens the shop form on a click.
 */
#include "game/world/ShopSignItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Selectable.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIExtension.h"

namespace Marova {

void ShopSignItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "clickBtn", [this](engine::GameObject* go) { clickBtn = go; });
    ctx.RefLater(value, "sign", [this](engine::GameObject* go) { sign = go; });
}

void ShopSignItem::FindParts() {
    // References already set are kept; the lookup by name only fills the gaps.
    if (!clickBtn) clickBtn = Part("clickBtn");
    if (!sign) sign = Part("sign");
    // The listener captures this item, not the city id, so m_CityId is read at the click and may
    // be assigned later.
    if (auto* b = clickBtn ? clickBtn->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] { cityBtnClick(); });
}

// Mirror of hideBtn: one part is shown as the other is hidden, and a missing part is skipped.
void ShopSignItem::showBtn() {
    if (engine::GameObject* b = clickBtn.Get()) b->SetActive(true);
    if (engine::GameObject* s = sign.Get()) s->SetActive(false);
}

void ShopSignItem::hideBtn() {
    if (engine::GameObject* b = clickBtn.Get()) b->SetActive(false);
    if (engine::GameObject* s = sign.Get()) s->SetActive(true);
}

void ShopSignItem::cityBtnClick() {
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIShopForm, std::make_shared<CityIdParams>(m_CityId));
}

bool ShopSignItem::InScreen() { return OwnerInSight(SightOffset) && !MiniGameRunning(); }

}  // namespace Marova
