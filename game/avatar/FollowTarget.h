#pragma once
// Keeps its object at the position of another one. Scene values: {"target": "path/of/object"}.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Marova {

class FollowTarget : public engine::Component {
    MAROVA_COMPONENT(FollowTarget)
public:
    engine::Ref<engine::Transform> target;

    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
