/*
 * Binds the UI camera through a deferred reference, leaving it null when the object or its camera
 * component is not found.
 */
#include "game/ui/UICameraComponent.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Marova {

void UICameraComponent::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    ctx.RefLater(v, "UICamera",
                 [this](engine::GameObject* g) { UICamera = g ? g->GetComponent<engine::Camera>() : nullptr; });
}

}  // namespace Marova
