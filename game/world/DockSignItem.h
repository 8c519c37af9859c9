#pragma once
// The sign over a dock: the equipment it upgrades on its part panels, a plain marker, and the
// upgrade button while the hero is at the dock.
#include <vector>

#include "game/data/Enums.h"
#include "game/world/BaseBarItem.h"

namespace Marova {

// What the sign asks of a part panel; the panel's own logic implements it.
class IEquipPartsPanel {
public:
    virtual ~IEquipPartsPanel() = default;
    virtual void setEquipType(EnumFarmEquip type) = 0;
};

class DockSignItem : public BaseBarItem {
    MAROVA_COMPONENT(DockSignItem)
public:
    int m_cityId = 0;  // the dock's build id
    EnumFarmEquip m_farmType = EnumFarmEquip::None;
    engine::Ref<engine::GameObject> dockBtn;
    engine::Ref<engine::GameObject> sign;
    std::vector<engine::Ref<engine::GameObject>> uIParts;

    // Shown with the dock: the marker.
    void born(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId, EnumFarmEquip type);
    // The hero is at the dock: the button.
    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId, EnumFarmEquip type);
    void leave();
    void btnClick();

    bool InScreen() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;

private:
    void Setup(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId, EnumFarmEquip type);
    void ShowButton(bool on);
};

}  // namespace Marova
