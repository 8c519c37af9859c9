/*
 * Turns pointer events into writes to a named control of the current input system. A press records
 * where the finger went down, each drag measures from that point and sends a scaled offset, and
 * release restores the visuals and sends zero. The base class remembers whether it has written, so
 * that disabling it or changing its path first zeroes the control it was driving.
 */
#include "engine/input/OnScreenControl.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenControl::SetControlPath(std::string path) {
    // Zero the old path before replacing it, or that control would keep its last value.
    if (sent_) SentDefaultValueToControl();
    controlPath_ = std::move(path);
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    if (controlPath_.empty()) return;
    InputSystem* sys = InputSystem::Current();
    if (!sys) {
        // The flag is static, so one error is logged for all controls, not one per control or
        // frame.
        static bool reported = false;
        if (!reported) Log::Error("OnScreenControl on " + Name() + ": the world has no input system");
        reported = true;
        return;
    }
    sys->SetControl(controlPath_, value);
    sent_ = true;
}

void OnScreenControl::OnDisable() {
    // A control disabled mid-press may get no release, and its value would stay held.
    if (sent_) SentDefaultValueToControl();
}

void OnScreenControl::Read(const json::Value& v, LoadContext&) {
    controlPath_ = json::GetString(v, "controlPath", controlPath_);
}

void OnScreenStick::Start() {
    if (!knob) knob = GetComponent<RectTransform>();
    if (RectTransform* k = knob.Get()) knobStart_ = k->AnchoredPosition();
    if (RectTransform* b = floatingBase.Get()) {
        baseStart_ = b->GetTransform()->Position();
        b->GetGameObject()->SetActive(false);
    }
    initialised_ = true;
}

void OnScreenStick::OnPointerDown(PointerEventData& e) {
    // The rest positions must be recorded before the base is moved below.
    if (!initialised_) Start();
    downPosition_ = e.position;
    if (RectTransform* b = floatingBase.Get()) {
        b->GetTransform()->SetPosition(Vector3(e.position, 0));
        b->GetGameObject()->SetActive(true);
    }
}

void OnScreenStick::OnDrag(PointerEventData& e) {
    Vector2 delta = e.position - downPosition_;
    // A zero or negative range counts as 1, which keeps the divisions valid.
    float range = movementRange > 0 ? movementRange : 1;
    float len = glm::length(delta);
    // With range 50, an offset of (60, 80) has length 100 and is halved to (30, 40); the value
    // sent is (0.6, 0.8). Under a parent scale of 2 the knob moves by (15, 20).
    if (len > range) delta *= range / len;
    if (RectTransform* k = knob.Get()) {
        // Screen pixels to the knob's anchored units (the canvas scale above it).
        Transform* parent = k->GetTransform()->Parent();
        float scale = parent ? parent->LossyScale().x : 1.0f;
        k->SetAnchoredPosition(knobStart_ + delta / (scale != 0 ? scale : 1.0f));
    }
    value_ = delta / range;
    SendValueToControl(value_);
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(knobStart_);
    if (RectTransform* b = floatingBase.Get()) {
        b->GetTransform()->SetPosition(baseStart_);
        b->GetGameObject()->SetActive(false);
    }
    value_ = Vector2(0);
    SendValueToControl(value_);
}

void OnScreenStick::Read(const json::Value& v, LoadContext& ctx) {
    OnScreenControl::Read(v, ctx);
    movementRange = json::GetFloat(v, "movementRange", movementRange);
    // A knob left null here is replaced in Start by this object's own rectangle.
    ctx.RefLater(v, "knob", [this](GameObject* g) { knob = g ? g->GetComponent<RectTransform>() : nullptr; });
    ctx.RefLater(v, "floatingBase",
                 [this](GameObject* g) { floatingBase = g ? g->GetComponent<RectTransform>() : nullptr; });
}

}  // namespace engine
