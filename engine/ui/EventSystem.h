#pragma once
// EventSystem: turns pointer input (fingers, the mouse) into UI events. The runner and the window
// back end call PointerDown / PointerMove / PointerUp as platform events arrive (the first step of
// a frame); each call raycasts the screen-space canvases, front-most first, and dispatches to the
// handler interfaces of EventData.h on the hit object or its nearest parent that handles the kind.
//  - click: up on the object that took the down, and no drag started in between;
//  - drag: begins once the pointer moved dragThreshold pixels from the press (or at once when the
//    drag handler turns the threshold off), then drag on each move, end drag on up;
//  - enter / exit: when the object under the pointer changes; a finger (id >= 0) leaves on up,
//    the mouse (negative ids) keeps hovering.
// Raycasts honour Graphic::raycastTarget, canvas groups' blocksRaycasts and masks. Screen
// coordinates: pixels, origin bottom-left, y up.
#include <vector>

#include "engine/core/System.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class EventSystem : public System {
public:
    static constexpr int kMousePointer = -1;

    // The event system of the current world (null when the world has none).
    static EventSystem* Current();

    int Order() const override { return -100; }

    void PointerDown(int pointerId, Vector2 screenPos, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vector2 screenPos);
    void PointerUp(int pointerId, Vector2 screenPos);
    // Forgets every pointer (a lost window focus): ends drags and presses without clicks.
    void CancelAll();

    // Everything under the point that takes raycasts, front-most first.
    void RaycastAll(Vector2 screenPos, std::vector<RaycastResult>& results);
    // True when a raycast-taking graphic is under the point.
    bool IsPointerOverUI(Vector2 screenPos);
    // True when the pointer's last known position is over UI.
    bool IsPointerOverGameObject(int pointerId = kMousePointer) const;

    // Pixels a press must travel before it becomes a drag.
    int dragThreshold = 10;
    // State of a pointer seen before (null otherwise).
    const PointerEventData* GetPointer(int pointerId) const;

    EventSystem() { pointers_.reserve(16); }  // handlers hold references to pointer data
    void OnAttach(World& world) override { world_ = &world; }

private:
    PointerEventData& Pointer(int pointerId);
    GameObject* RaycastTop(Vector2 screenPos, RaycastResult& hit);
    void UpdateHover(PointerEventData& e, GameObject* target);
    void Release(PointerEventData& e, bool allowClick);

    World* world_ = nullptr;
    std::vector<PointerEventData> pointers_;
    std::vector<UIDrawItem> items_;
    std::vector<RaycastResult> hits_;
};

}  // namespace engine
