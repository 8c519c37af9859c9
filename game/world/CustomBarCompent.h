#pragma once
// Unpooled bar items from a list of templates: the caller owns the copy it gets back.
#include <vector>

#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class CustomBarCompent : public BaseBarComponent {
    MAROVA_COMPONENT(CustomBarCompent)
public:
    std::vector<engine::Ref<engine::GameObject>> templates;

    // None when tmpIdx is out of range.
    engine::Transform* showBar(int tmpIdx, std::shared_ptr<EntityDataFollower> owner);
    // A copy of the template under the root, keeping its local placement; with an owner it
    // follows the owner.
    engine::Transform* showBar(engine::GameObject* tmpl, std::shared_ptr<EntityDataFollower> owner);

    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
