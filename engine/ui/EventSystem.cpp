/*
 * Turns pointer calls into handler events, keeping one PointerEventData per pointer id between
 * calls. PointerDown, PointerMove and PointerUp each store the position, raycast through
 * RaycastTop, and update hover before they dispatch anything else. Down picks the press and drag
 * targets, move may turn the press into a drag, and Release ends both for PointerUp, CancelAll and
 * a repeated down. Release judges clicks by the stored raycast, so that must be refreshed first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

EventSystem* EventSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<EventSystem>() : nullptr;
}

// Creates the entry on first use and never removes it. Callers and handlers hold the returned
// reference, which stays valid only while the vector keeps within its reserved capacity.
PointerEventData& EventSystem::Pointer(int pointerId) {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return p;
    pointers_.emplace_back();
    pointers_.back().pointerId = pointerId;
    return pointers_.back();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPos, std::vector<RaycastResult>& results) {
    results.clear();
    if (!world_) return;
    UIDrawList::Collect(*world_, items_);
    // The list is walked from its end, so what is drawn last is hit first and results come out
    // front-most first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const UIDrawItem& item = *it;
        Graphic* g = item.graphic;
        if (item.worldSpace || !g->raycastTarget || !item.blocksRaycasts) continue;
        if (item.clipped && !item.clipRect.Contains(screenPos)) continue;
        RectTransform* rt = g->GetRectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screenPos)) continue;
        if (!g->IsRaycastLocationValid(screenPos)) continue;
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.canvas = item.canvas;
        r.sortingOrder = item.sortingOrder;
        r.depth = item.order;
        r.screenPosition = screenPos;
        results.push_back(r);
    }
}

bool EventSystem::IsPointerOverUI(Vector2 screenPos) {
    RaycastResult hit;
    return RaycastTop(screenPos, hit) != nullptr;
}

// Answers from the raycast stored by the pointer's last event and casts nothing itself.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && p->pointerCurrentRaycast.IsValid();
}

GameObject* EventSystem::RaycastTop(Vector2 screenPos, RaycastResult& hit) {
    RaycastAll(screenPos, hits_);
    if (hits_.empty()) {
        // Clearing on a miss stops the previous hit from lingering in the pointer's state.
        hit.Clear();
        return nullptr;
    }
    hit = hits_.front();
    return hit.gameObject.Get();
}

namespace {
GameObject* ParentOf(GameObject* g) {
    Transform* p = g->GetTransform()->Parent();
    return p ? p->GetGameObject() : nullptr;
}
bool IsAncestorOrSelf(GameObject* a, GameObject* of) {
    for (GameObject* g = of; g; g = ParentOf(g))
        if (g == a) return true;
    return false;
}
}  // namespace

// With A the parent of B and D, and C under B, moving from C to D sends exit to C and B, then
// enter to D; A hears nothing. A null target exits everything up to the root.
void EventSystem::UpdateHover(PointerEventData& e, GameObject* target) {
    GameObject* old = e.pointerEnter.Get();
    if (old == target) return;
    // Exit from the old object up to (not including) the first ancestor shared with the new one.
    for (GameObject* g = old; g && !(target && IsAncestorOrSelf(g, target)); g = ParentOf(g))
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    // Switched between the two loops: exit handlers still see the old object in pointerEnter,
    // enter handlers see the new one.
    e.pointerEnter = target;
    for (GameObject* g = target; g && !(old && IsAncestorOrSelf(g, old)); g = ParentOf(g))
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPos, PointerButton button) {
    PointerEventData& e = Pointer(pointerId);
    if (e.pressed) Release(e, false);  // a down without an up: drop the old press quietly
    e.button = button;
    e.delta = screenPos - e.position;
    e.position = screenPos;
    e.used = false;
    GameObject* hit = RaycastTop(screenPos, e.pointerCurrentRaycast);
    UpdateHover(e, hit);

    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    // Reset for every press, before the drag handler below gets its chance to turn the threshold
    // off.
    e.useDragThreshold = true;
    e.pressPosition = screenPos;
    // The jump from the last position is visible to hover handlers only; down handlers see no
    // movement.
    e.delta = Vector2(0);
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.rawPointerPress = hit;
    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Nothing handles the down: the press goes to whoever would take the click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    // Looked up apart from the press, so a button can take the down while a parent that scrolls
    // takes the drag.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPos) {
    PointerEventData& e = Pointer(pointerId);
    e.delta = screenPos - e.position;
    e.position = screenPos;
    GameObject* hit = RaycastTop(screenPos, e.pointerCurrentRaycast);
    UpdateHover(e, hit);
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        Vector2 moved = screenPos - e.pressPosition;
        float t = static_cast<float>(dragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        if (e.useDragThreshold && glm::dot(moved, moved) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // From here on the release can no longer produce a click, even if the pointer returns to
        // where it started.
        e.eligibleForClick = false;
        // A press elsewhere than the drag target ends now.
        if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            // The press has had its up, so it is cleared to keep Release from sending a second
            // one.
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    // Also reached by the move that began the drag, so begin and the first drag arrive together.
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Sends up, then click, then end drag, and clears the press state last so that handlers can still
// read it.
void EventSystem::Release(PointerEventData& e, bool allowClick) {
    GameObject* press = e.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* now = e.pointerCurrentRaycast.gameObject.Get();
    // Resolved through the parents, so releasing over another child of the same button still
    // clicks it.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(now);
    if (allowClick && press && e.eligibleForClick && clickTarget == press) {
        ++e.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging)
        if (GameObject* drag = e.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pressed = false;
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPos) {
    PointerEventData& e = Pointer(pointerId);
    e.delta = screenPos - e.position;
    e.position = screenPos;
    GameObject* hit = RaycastTop(screenPos, e.pointerCurrentRaycast);
    UpdateHover(e, hit);
    if (e.pressed) Release(e, true);
    if (pointerId >= 0) {
        // Comes after Release, so up and click handlers still find the finger's hover state in
        // place.
        UpdateHover(e, nullptr);
        e.pointerCurrentRaycast.Clear();
    }
}

void EventSystem::CancelAll() {
    for (auto& e : pointers_) {
        // Runs before the raycast is cleared, so up and end drag handlers can still read what was
        // last hit.
        if (e.pressed) Release(e, false);
        UpdateHover(e, nullptr);
        e.pointerCurrentRaycast.Clear();
    }
}

}  // namespace engine
