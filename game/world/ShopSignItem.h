#pragma once
// The sign over a shop: a plain marker, turned into the shop's button while the hero is there.
#include "game/world/BaseBarItem.h"

namespace Marova {

class ShopSignItem : public BaseBarItem {
    MAROVA_COMPONENT(ShopSignItem)
public:
    static constexpr float SightOffset = 5;

    int m_CityId = 0;
    engine::Ref<engine::GameObject> clickBtn;
    engine::Ref<engine::GameObject> sign;

    void showBtn();
    void hideBtn();
    void cityBtnClick();

    bool InScreen() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;
};

}  // namespace Marova
