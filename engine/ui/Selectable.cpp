/*
 * Turns pointer events into control state, clicks and slider values. The base class records
 * whether the pointer is down and inside, and state and tint are computed from those flags when
 * asked. A button turns a left click into its event. A slider turns the pointer position into a
 * fraction and then a value, which passes through Set to be clamped, stored, shown and announced.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Combined(GetGameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a control disabled while held shows Disabled, and a held one
    // shows Pressed even if the pointer has slid off.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::CurrentTint() const {
    switch (CurrentState()) {
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        default: return normalColor;
    }
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
// Clears both flags so that a control disabled while held does not come back looking pressed.
void Selectable::OnDisable() { pointerDown_ = pointerInside_ = false; }

void Selectable::Read(const json::Value& v, LoadContext& ctx) {
    interactable_ = json::GetBool(v, "interactable", interactable_);
    normalColor = json::GetColor(v, "normalColor", normalColor);
    highlightedColor = json::GetColor(v, "highlightedColor", highlightedColor);
    pressedColor = json::GetColor(v, "pressedColor", pressedColor);
    disabledColor = json::GetColor(v, "disabledColor", disabledColor);
    ctx.RefLater(v, "targetGraphic", [this](GameObject* g) { targetGraphic = g ? g->GetComponent<Graphic>() : nullptr; });
}

void Button::Press() {
    // Checked here rather than in the click handler, because Press can also be called from code.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

float Slider::ClampValue(float v) const {
    // The limits may be reversed, and std::clamp needs its lower bound first.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the limits may have moved: 5 in 0 to 10 sits at 0.5,
    // but at 0.25 once the maximum is 20. It also precedes the event, so listeners see the slider
    // up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    // Brings the value back inside the new range: 8 with the maximum lowered to 5 becomes 5, and
    // listeners are told.
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    // Reversed limits work too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* f = fillRect.Get()) {
        Vector2 mn(0), mx(1);
        // The fill grows from the end where the value is lowest: at 0.25 it spans 0 to 0.25, or
        // 0.75 to 1 when reversed. The other axis stays fully stretched.
        if (reverse) mn[axis] = 1 - n;
        else mx[axis] = n;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vector2 mn(0), mx(1);
        // Equal anchors pin the handle to one point along the axis, so its length there comes from
        // its own size delta.
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, nullptr, local)) return;
    Rect r = rt->GetRect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float lo = axis == 0 ? r.x : r.y, len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // With a width of 200 and a centred pivot, lo is -100, so a local x of -50 gives 0.25, or 0.75
    // after the flip for reversed directions.
    float n = std::clamp((local[axis] - lo) / len, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base handler is hidden by this override and must be called to keep the pressed state.
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::Read(const json::Value& v, LoadContext& ctx) {
    Selectable::Read(v, ctx);
    minValue_ = json::GetFloat(v, "minValue", minValue_);
    maxValue_ = json::GetFloat(v, "maxValue", maxValue_);
    wholeNumbers_ = json::GetBool(v, "wholeNumbers", wholeNumbers_);
    // Read after the limits and the whole-number flag, which ClampValue uses. Stored directly, so
    // loading raises no event; Start brings the visuals into line.
    value_ = ClampValue(json::GetFloat(v, "value", value_));
    std::string d = json::GetString(v, "direction");
    if (d == "RightToLeft") direction = Direction::RightToLeft;
    else if (d == "BottomToTop") direction = Direction::BottomToTop;
    else if (d == "TopToBottom") direction = Direction::TopToBottom;
    ctx.RefLater(v, "fillRect", [this](GameObject* g) { fillRect = g ? g->GetComponent<RectTransform>() : nullptr; });
    ctx.RefLater(v, "handleRect", [this](GameObject* g) { handleRect = g ? g->GetComponent<RectTransform>() : nullptr; });
}

}  // namespace engine
