#pragma once
// UIMoveHandle: the stick's value for forms that steer something other than the boat (the fishing
// form reads moveDelta).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class PlayerInput;
}

namespace Marova {

class UIMoveHandle : public engine::Component {
    MAROVA_COMPONENT(UIMoveHandle)
public:
    engine::Vector2 moveDelta{0};

    // Stores the current value of "Move".
    void OnMove();
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::PlayerInput> playerInput_;
};

}  // namespace Marova
