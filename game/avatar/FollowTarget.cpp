/*
 * Copies the target's position onto its own object at every update, leaves the rotation alone, and
 * stays put while there is no target.
 */
#include "game/avatar/FollowTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Marova {

void FollowTarget::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "target", [this](engine::GameObject* go) {
        target = go ? go->GetTransform() : nullptr;
    });
}

void FollowTarget::Update() {
    if (engine::Transform* t = target.Get()) GetTransform()->SetPosition(t->Position());
}

}  // namespace Marova
