#pragma once
// Signs over city buildings: shown with the city, unlocking the city and its lanes the first time;
// the exchange panel opens while the hero is at the city and closes when the hero leaves (the sign
// itself stays).
#include "game/world/BaseBarComponent.h"

namespace Marova {

class City;
class CitySignItem;
class UserArriveBuildEventArgs;
class UserLeaveBuildEventArgs;

class CitySignComponent : public BaseBarComponent {
    MAROVA_COMPONENT(CitySignComponent)
public:
    static constexpr int StormSeaCity = 103;  // its building is tall: the sign sits higher

    std::string getPoolName() const override { return "CitySign"; }
    void StartBar() override;
    // City signs only close their exchange panel.
    void HideBar(BaseBarItem* item) override;

    void showCityExchange(City* city, int cityId);
    void unLockCity(int buildId);

    void OnDestroy() override;

private:
    CitySignItem* ItemFor(int entityId);
    void OnUserArrive(void* sender, const UserArriveBuildEventArgs& e);
    void OnUserLeave(void* sender, const UserLeaveBuildEventArgs& e);
    bool subscribed_ = false;
};

}  // namespace Marova
