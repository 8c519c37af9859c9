#pragma once
// Prepares the region covers under "Earth" at start: a region's cover tiles get their own mesh
// colliders (a tile's entry is found by hitting its tile); covers without a region are merged into
// one mesh and one collider, drawn and hit as a single object.
#include "engine/scene/Component.h"
#include "game/data/Enums.h"

namespace Marova {

class Area : public engine::Component {
    MAROVA_COMPONENT(Area)
public:
    EnumCity cityID = EnumCity::None;

    void Start() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    void AddTileColliders();
    void CombineTiles();
};

}  // namespace Marova
