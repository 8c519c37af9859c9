/*
 * Start does the work once, for an area whose parent object is named Earth, and cityID picks the
 * path. The merging path bakes the child meshes into world space, builds a new object for them and
 * takes its look from the renderer on the area itself.
 */
#include "game/world/Area.h"

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/world/GenBase.h"

namespace Marova {

void Area::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenValues::ReadEnum(value, "cityID", cityID, *this, ctx);
}

void Area::Start() {
    engine::Transform* parent = GetTransform()->Parent();
    if (!parent || parent->GetGameObject()->Name() != "Earth") return;
    if (cityID != EnumCity::None)
        AddTileColliders();
    else
        CombineTiles();
}

void Area::AddTileColliders() {
    for (engine::Transform* tile : GetTransform()->Children())
        tile->GetGameObject()->AddComponent<engine::MeshCollider>();
}

void Area::CombineTiles() {
    auto merged = std::make_shared<engine::Mesh>();
    merged->name = Name();
    for (engine::Transform* tile : GetTransform()->Children()) {
        auto* filter = tile->GetGameObject()->GetComponent<engine::MeshFilter>();
        // Vertices pass through the tile's local-to-world matrix, so the merged mesh holds world
        // positions. A tile without a mesh adds nothing, but its renderer is still switched off
        // below.
        if (filter && filter->GetMesh()) merged->Append(*filter->GetMesh(), tile->LocalToWorldMatrix());
        if (auto* renderer = tile->GetGameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    }
    merged->RecalculateBounds();

    engine::World* world = GetGameObject()->GetWorld();
    engine::GameObject* combineRoot = engine::GameObject::Find("HexCombine");
    engine::GameObject* combined =
        world->CreateGameObject(Name(), combineRoot ? combineRoot->GetTransform() : nullptr);
    // The vertices already carry their world positions, so any other pose would move them a second
    // time.
    combined->GetTransform()->SetPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
    combined->GetTransform()->SetLocalScale(engine::Vector3(1));
    int layer = world->GetLayers().NameToLayer("HexItem");
    // A negative index means the layer name is unknown; the object then keeps the layer it was
    // created with.
    if (layer >= 0) combined->SetLayer(layer);
    combined->AddComponent<engine::MeshFilter>()->SetMesh(merged);
    auto* renderer = combined->AddComponent<engine::MeshRenderer>();
    // Without a renderer on the area, the new one keeps its default look.
    if (auto* shared = GetComponent<engine::MeshRenderer>()) {
        renderer->color = shared->color;
        renderer->texture = shared->texture;
        renderer->transparent = shared->transparent;
        renderer->castShadows = shared->castShadows;
        renderer->material = shared->material;
        renderer->water = shared->water;
    }
    combined->AddComponent<engine::MeshCollider>()->SetSharedMesh(merged);
}

}  // namespace Marova
