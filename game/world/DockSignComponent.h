#pragma once
// Signs over docks: the dock's equipment on a marker that becomes the upgrade button while the
// hero is at the dock. The hero's dock has its own look.
#include "game/data/Enums.h"
#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class City;
class DockSignItem;
class UserArriveBuildEventArgs;
class UserLeaveBuildEventArgs;

class DockSignComponent : public BaseBarComponent {
    MAROVA_COMPONENT(DockSignComponent)
public:
    engine::Ref<engine::GameObject> dockSignHeroItem;

    std::string getPoolName() const override { return "DockSign"; }
    void StartBar() override;
    void OnDestroy() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

    DockSignItem* showSign(City* dock, int buildId);
    // The equipment a dock upgrades: its Dock row's Type (None for the hero's dock or no row).
    static EnumFarmEquip DockType(int buildId);
    // How high the sign floats over the dock.
    static float getUpNum(EnumFarmEquip type) { return type == EnumFarmEquip::Fishingrod ? 10.f : 8.f; }

private:
    DockSignItem* ItemFor(int buildId, EnumFarmEquip type);
    static std::shared_ptr<EntityDataFollower> OwnerOf(int entityId, int typeId, engine::Transform* follow, EnumFarmEquip type);
    void OnUserArrive(void* sender, const UserArriveBuildEventArgs& e);
    void OnUserLeave(void* sender, const UserLeaveBuildEventArgs& e);
    bool subscribed_ = false;
};

}  // namespace Marova
