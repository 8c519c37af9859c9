#include "engine/mesh/MeshRenderer.h"

#include "engine/mesh/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void MeshRenderer::Read(const json::Value& value, LoadContext&) {
    color = json::GetColor(value, "color", color);
    texture = json::GetString(value, "texture", texture);
    transparent = json::GetBool(value, "transparent", transparent);
    castShadows = json::GetBool(value, "castShadows", castShadows);
}

void RegisterMeshComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
}

}  // namespace engine
