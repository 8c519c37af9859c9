#pragma once
// The tiles' cost panels (and the guard's): one panel per tile entity, found by its entity id,
// scaled and faded with the hero's distance, returned to the pool when the tile opens.
#include <map>
#include <memory>

#include "game/data/MaterialString.h"
#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class HexBarItem;

class HexBarComponent : public BaseBarComponent {
    MAROVA_COMPONENT(HexBarComponent)
public:
    using Info = std::map<EnumMaterial, MaterialItem>;

    std::string getPoolName() const override { return "HexBarItem"; }

    HexBarItem* GetActiveHPBarItem(const EntityData* entity) const;
    void InitBar(std::shared_ptr<EntityDataFollower> entityData, const Info& data, bool visible);
    void UpdateBar(const EntityData* entityData, const Info& data);
    void UpdateBar(const EntityData* entityData, const Info& data, float sRatio);
    void SetUIVisible(const EntityData* entityData, bool visible);
    void RemoveBar(const EntityData* entityData);
};

}  // namespace Marova
