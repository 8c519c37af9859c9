#pragma once
// Pointer events of the UI event system: what a raycast hit, the state of one pointer (a finger
// or the mouse), and the handler interfaces components implement to receive them. Handlers are
// looked up on the hit object and then its parents: the first object with a handler of the kind
// receives the event (on every such component it has).
// Screen coordinates: pixels, origin at the bottom-left of the screen, y up.
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw order: higher is in front
    Vector2 screenPosition{0};
    bool IsValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult(); }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;  // between down and up
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // object under the pointer that received enter
    Ref<GameObject> pointerPress;     // object that took the down (or would take the click)
    Ref<GameObject> rawPointerPress;  // object hit at the down, handler or not
    Ref<GameObject> pointerDrag;      // object receiving drag events
    bool used = false;
    void Use() { used = true; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace ExecuteEvents {

// Calls fn on every active and enabled component of go implementing H; false when none does.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    bool any = false;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

template <class H>
bool HasHandler(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// First object from go up to the root with a handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;) {
        if (HasHandler<H>(g)) return g;
        Transform* p = g->GetTransform()->Parent();
        g = p ? p->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Executes on the first handler object from go upwards; returns it (null when none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
