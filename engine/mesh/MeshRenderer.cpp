/*
 * Loads a renderer's look from scene values and registers the four mesh component types.
 */
#include "engine/mesh/MeshRenderer.h"

#include "engine/mesh/Light.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void MeshRenderer::Read(const json::Value& value, LoadContext&) {
    // The present value is the fallback throughout, so a scene that gives just a color keeps the
    // rest. The property block is not read here; code sets it.
    color = json::GetColor(value, "color", color);
    texture = json::GetString(value, "texture", texture);
    transparent = json::GetBool(value, "transparent", transparent);
    castShadows = json::GetBool(value, "castShadows", castShadows);
    material = json::GetString(value, "material", material);
    water = json::GetBool(value, "water", water);
}

void RegisterMeshComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<Light>();
}

}  // namespace engine
