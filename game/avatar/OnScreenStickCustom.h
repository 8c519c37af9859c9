#pragma once
// OnScreenStickCustom: the game's floating stick. The engine's stick does the knob and the control
// writing; this one names its parts as the scenes do (joyPan, the base shown while a finger is down;
// joyStick, the knob) and tells the game when a finger goes down.
#include <string>

#include "engine/input/OnScreenControl.h"

namespace Marova {

class OnScreenStickCustom : public engine::OnScreenStick {
    MAROVA_COMPONENT(OnScreenStickCustom)
public:
    engine::RectTransform* joyPan() const { return floatingBase.Get(); }
    engine::RectTransform* joyStick() const { return knob.Get(); }
    float movementRangeValue() const { return movementRange; }
    void movementRangeValue(float r) { movementRange = r; }
    const std::string& controlPathInternal() const { return ControlPath(); }
    void controlPathInternal(std::string path) { SetControlPath(std::move(path)); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
