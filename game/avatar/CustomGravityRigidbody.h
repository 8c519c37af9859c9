#pragma once
// CustomGravityRigidbody: a free body pulled toward the world's centre. With floatToSleep it stops
// pulling once it has rested for half a second, so floating things can fall asleep.
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace Marova {

class CustomGravityRigidbody : public engine::Component {
    MAROVA_COMPONENT(CustomGravityRigidbody)
public:
    bool floatToSleep = false;
    float floatDelay = 0;

    void Awake() override;
    void FixedUpdate() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace Marova
