#pragma once
// Two small animators for UI elements: a scale punch or shake every N frames, and a steady
// clockwise spin.
#include "engine/scene/Component.h"

namespace Marova {

enum class EnumUIEffect : std::int32_t;

class UIEffect : public engine::Component {
    MAROVA_COMPONENT(UIEffect)
public:
    int frameCount = 180;
    float duration = 0.4f;
    float strength = 0.2f;
    int vibrato = 5;
    float randomness = 20;
    bool fadeOut = true;
    EnumUIEffect effectType{};

    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

class UIRotation : public engine::Component {
    MAROVA_COMPONENT(UIRotation)
public:
    int number = 2;  // degrees per frame
    int cur = 0;

    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
