#pragma once
// Holds the camera the UI is drawn with, for code that converts between UI and screen points.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace Marova {

class UICameraComponent : public engine::Component {
    MAROVA_COMPONENT(UICameraComponent)
public:
    engine::Ref<engine::Camera> UICamera;

    // "UICamera": path of the camera's object.
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
