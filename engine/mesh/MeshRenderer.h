#pragma once
// MeshRenderer: how the window back end draws the sibling MeshFilter's mesh. Only data here.
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
    MAROVA_COMPONENT(MeshRenderer)
public:
    Color color;
    std::string texture;  // asset path, empty for none
    bool transparent = false;
    bool castShadows = true;
    // Material name as authored; "Water" (or the water flag) selects the moving-water look.
    std::string material;
    bool water = false;
    bool IsWater() const { return water || material == "Water"; }

    void Read(const json::Value& value, LoadContext& ctx) override;
};

class ComponentRegistry;
void RegisterMeshComponents(ComponentRegistry& registry);

}  // namespace engine
