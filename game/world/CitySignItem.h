#pragma once
// The sign over a city building: its exchange panel (the production in progress, and the order
// buttons while the hero is at the city) and the city's rank-up button.
#include <cstdint>

#include "game/data/Enums.h"
#include "game/world/BaseBarItem.h"

namespace Marova {

class PlayerMatChangeEventArgs;
class PlayerExChangeEventArgs;

// What the sign asks of its exchange panel; the panel's own logic implements it.
class ICityExchangePanel {
public:
    virtual ~ICityExchangePanel() = default;
    virtual void showExchangePro(int cityId) = 0;
    virtual void refreshExchange(int cityId) = 0;  // the inventory changed while open
    virtual void getExchangeMat(int cityId, EnumMaterial matid, std::int32_t number) = 0;
};

class CitySignItem : public BaseBarItem {
    MAROVA_COMPONENT(CitySignItem)
public:
    static constexpr float SightOffset = 10;

    int m_cityID = 0;
    engine::Ref<engine::GameObject> cityExchange;
    engine::Ref<engine::GameObject> cityBtn;

    // The sign as first shown: the production part only.
    void initExchangePro(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int cityId);
    // The hero is at the city: the whole exchange panel.
    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int cityId);
    void hideExchange();
    bool ExchangeOpen() const;
    void cityBtnClick();

    bool InScreen() override;
    void OnEnable() override;
    void OnDisable() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;

private:
    ICityExchangePanel* Panel() const;
    void OnMatChange(void* sender, const PlayerMatChangeEventArgs& e);
    void OnExchange(void* sender, const PlayerExChangeEventArgs& e);
    bool subscribed_ = false;
};

}  // namespace Marova
