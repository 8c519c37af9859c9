#pragma once
// On-screen controls: UI elements that write a value into a (virtual) input control, so the same
// actions read a finger on the screen, a gamepad or the keyboard.
// OnScreenStick: a finger down on its area starts a drag; the offset from the down point, clamped
// to movementRange screen pixels, moves the knob and is written as offset / range (length at most
// 1). Releasing puts the knob back and writes zero. With a floating base, the base jumps to the
// finger on down, shows while the finger is down and hides on release.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class RectTransform;

class OnScreenControl : public Component {
public:
    const std::string& ControlPath() const { return controlPath_; }
    void SetControlPath(std::string path);
    void SendValueToControl(Vector2 value);
    void SendValueToControl(float value) { SendValueToControl(Vector2(value, 0)); }
    void SentDefaultValueToControl() { SendValueToControl(Vector2(0)); }

    void OnDisable() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    std::string controlPath_;
    bool sent_ = false;
};

class OnScreenStick : public OnScreenControl,
                      public IPointerDownHandler,
                      public IInitializePotentialDragHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
    MAROVA_COMPONENT(OnScreenStick)
public:
    float movementRange = 50;  // screen pixels
    Ref<RectTransform> knob;          // defaults to this object's rectangle
    Ref<RectTransform> floatingBase;  // optional

    Vector2 Value() const { return value_; }

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    Vector2 knobStart_{0};
    Vector3 baseStart_{0};
    Vector2 downPosition_{0};
    Vector2 value_{0};
    bool initialised_ = false;
};

// Writes 1 while a finger is down on it, 0 after.
class OnScreenButton : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
    MAROVA_COMPONENT(OnScreenButton)
public:
    void OnPointerDown(PointerEventData&) override { SendValueToControl(1.0f); }
    void OnPointerUp(PointerEventData&) override { SendValueToControl(0.0f); }
};

}  // namespace engine
