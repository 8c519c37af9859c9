/*
 * Starts a scale tween on its own transform at a fixed frame interval, and turns a transform
 * around z by a fixed step per frame. Read takes the settings from JSON and Update applies them.
 * The spin angle is the one value Update carries from frame to frame.
 */
#include "game/ui/UIEffect.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UIDefines.h"

namespace Marova {

void UIEffect::Update() {
    // Zero or a negative count switches the effect off and keeps the remainder from dividing by
    // zero. With 180 it fires on frames 180, 360 and so on, so the time between effects follows
    // the frame rate.
    if (frameCount <= 0 || engine::Time::FrameCount() % frameCount != 0) return;
    engine::Transform* t = GetTransform();
    if (effectType == EnumUIEffect::PunchScale) {
        // The punch is started from unit scale, whatever a previous tween left behind.
        t->SetLocalScale({1, 1, 1});
        engine::Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, duration, vibrato, 1);
    } else {
        engine::Tweens::ShakeScale(t, duration, strength, vibrato, randomness, fadeOut);
    }
}

void UIEffect::Read(const engine::json::Value& v, engine::LoadContext&) {
    frameCount = engine::json::GetInt(v, "frameCount", frameCount);
    duration = engine::json::GetFloat(v, "duration", duration);
    strength = engine::json::GetFloat(v, "strength", strength);
    vibrato = engine::json::GetInt(v, "vibrato", vibrato);
    randomness = engine::json::GetFloat(v, "randomness", randomness);
    fadeOut = engine::json::GetBool(v, "fadeOut", fadeOut);
    const std::string type = engine::json::GetString(v, "effectType", "ShakeScale");
    // Accepts the name or the number as text; anything else, a missing key included, selects the
    // shake.
    effectType = type == "PunchScale" || type == "1" ? EnumUIEffect::PunchScale : EnumUIEffect::ShakeScale;
}

void UIRotation::Update() {
    // The angle is applied before it is stepped: from 0 with a step of 2 the frames show 0, -2, -4
    // down to -358, then 0 again.
    GetTransform()->SetRotation(engine::math::Euler(0, 0, static_cast<float>(cur)));
    // Remainder with the dividend's sign, as the scene authors expect: the angle runs negative.
    cur = (cur - number) % 360;
}

void UIRotation::Read(const engine::json::Value& v, engine::LoadContext&) {
    number = engine::json::GetInt(v, "number", number);
    cur = engine::json::GetInt(v, "cur", cur);
}

}  // namespace Marova
