#pragma once
// Selectable controls: Button (click listeners) and Slider (a value dragged along its rectangle).
// A control reacts only when it, its object and every enclosing canvas group are interactable.
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag and every enclosing canvas group.
    bool IsInteractable() const;

    Ref<Graphic> targetGraphic;
    // Colour-tint transition: the back end multiplies the target graphic's colour by CurrentTint().
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    State CurrentState() const;
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    void Awake() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
    MAROVA_COMPONENT(Button)
public:
    UIEvent<> onClick;
    // Clicks the button as a pointer would (only when active and interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    MAROVA_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void Start() override { UpdateVisuals(); }
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float ClampValue(float v) const;
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
