#pragma once
// The octopus on the storm gate: it warns the hero off (at most once every 2 s) and, when the
// gate opens, runs away over the sea towards m_target and is gone after 5 s or 50 units.
// Scene values (optional): {"target": [11, -24, -77]}. Its second child is its particle group.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace Marova {

class AnimatorPuppet;

class HexGuard : public engine::Component {
    MAROVA_COMPONENT(HexGuard)
public:
    static constexpr float WarnInterval = 2;
    static constexpr float RunSpeed = 20;
    static constexpr float RunTime = 5;
    static constexpr float RunDistance = 50;
    static constexpr float ParticleDelay = 0.3f;

    float m_triggerTS = 0;
    bool m_run = false;
    float m_runTS = 0;
    engine::Vector3 m_startPos{0};
    engine::Vector3 m_target{11, -24, -77};
    engine::Ref<engine::GameObject> m_parGroup;
    AnimatorPuppet* puppet = nullptr;

    void Warn();
    void Run();

    void Start() override;
    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    void RunStep(float dt);
    void Gone();
};

}  // namespace Marova
