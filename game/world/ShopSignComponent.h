#pragma once
// Signs over shops; the one of the shop the hero is at becomes its button.
#include "game/world/BaseBarComponent.h"

namespace Marova {

class City;
class ShopSignItem;
class UserArriveBuildEventArgs;
class UserLeaveBuildEventArgs;

class ShopSignComponent : public BaseBarComponent {
    MAROVA_COMPONENT(ShopSignComponent)
public:
    std::string getPoolName() const override { return "ShopSign"; }
    void StartBar() override;
    ShopSignItem* showSign(City* shop, int cityId);
    void OnDestroy() override;

private:
    ShopSignItem* ItemOfCity(int cityId) const;
    void OnUserArrive(void* sender, const UserArriveBuildEventArgs& e);
    void OnUserLeave(void* sender, const UserLeaveBuildEventArgs& e);
    bool subscribed_ = false;
};

}  // namespace Marova
