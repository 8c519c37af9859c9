/*
 * Flattens the UI of a world into one sorted list of graphics. Collect picks the root canvases and
 * Visit walks each one's object tree depth first, adding an item for an object that has an enabled
 * graphic and a rectangle. What a subtree inherits (canvas, group state, clip) travels down by
 * value, so siblings don't affect each other, while the numbering in Walk is shared by the whole
 * run. The final sort relies on that numbering to break ties.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shared by reference across all root canvases of one Collect call. The counters are never reset
// between canvases, so no two items get the same order.
struct Walk {
    std::vector<UIDrawItem>* out;
    int order = 0;
    int rank = 0;
};

// Copied at each level of the walk: a change made for one object reaches its descendants only.
// clip has a meaning only once clipped is true.
struct Inherited {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int rank = 0;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    bool worldSpace = false;
    Rect clip;
};

// Rectangles that don't overlap give a size of zero, not a negative one: x 0 width 10 against x 20
// width 5 gives x0 = 20, x1 = 10 and so width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Numbers a parent before its children, which places it behind them. The component loop finishes
// before the item is built, so a canvas or group on this very object already counts for its own
// graphic.
void Visit(GameObject* go, Inherited st, Walk& w, bool isRoot) {
    if (!go->ActiveSelf()) return;
    Graphic* graphic = nullptr;
    RectTransform* rt = nullptr;
    bool mask = false;
    for (auto& cp : go->Components()) {
        Component* c = cp.get();
        if (c->IsDestroyPending()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!canvas->Enabled()) return;  // a disabled canvas hides its content
            st.canvas = canvas;
            // A nested canvas without its own sorting keeps the inherited order and rank, so its
            // graphics stay in hierarchy order among those around it.
            if (isRoot || canvas->OverrideSorting()) {
                st.sortingOrder = canvas->SortingOrder();
                st.rank = ++w.rank;
            }
            if (isRoot) st.worldSpace = canvas->GetRenderMode() == RenderMode::WorldSpace;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            if (!group->Enabled()) continue;
            // Drops what was inherited before this group's own values apply. With 0.5 inherited
            // and 0.8 here, alpha becomes 0.4 normally but 0.8 when parents are ignored.
            if (group->ignoreParentGroups) {
                st.alpha = 1;
                st.interactable = st.blocksRaycasts = true;
            }
            st.alpha *= group->alpha;
            st.interactable = st.interactable && group->interactable;
            st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            // One item per object at most: the first enabled graphic wins.
            if (!graphic && g->Enabled()) graphic = g;
        } else if (auto* r = dynamic_cast<RectTransform*>(c)) {
            rt = r;
        } else if (auto* m = dynamic_cast<Mask*>(c)) {
            mask = mask || m->Enabled();
        } else if (auto* m2 = dynamic_cast<RectMask2D*>(c)) {
            mask = mask || m2->Enabled();
        }
    }
    if (graphic && rt) {
        UIDrawItem item;
        item.graphic = graphic;
        item.canvas = st.canvas;
        item.sortingOrder = st.sortingOrder;
        item.canvasRank = st.rank;
        item.order = ++w.order;
        item.alpha = st.alpha;
        item.interactable = st.interactable;
        item.blocksRaycasts = st.blocksRaycasts;
        item.clipped = st.clipped;
        item.clipRect = st.clip;
        item.worldSpace = st.worldSpace;
        rt->GetWorldCorners(item.corners);
        w.out->push_back(item);
    }
    // Runs after the item is stored, so a mask clips its descendants but not the graphic on its
    // own object. Nested masks can only narrow the area.
    if (mask && rt) {
        Rect r = rt->WorldRect();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    for (Transform* ch : go->GetTransform()->Children()) Visit(ch->GetGameObject(), st, w, false);
}

}  // namespace

void UIDrawList::Collect(World& world, std::vector<UIDrawItem>& out) {
    out.clear();
    static thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    Canvas::GetActiveCanvases(world, canvases);
    Walk w{&out};
    for (Canvas* c : canvases) {
        // Nested canvases are reached through their root's walk; starting from them too would list
        // their graphics twice.
        if (!c->IsRootCanvas()) continue;
        // Groups above the canvas still apply (a form's group under a group root).
        Inherited st;
        GameObject* go = c->GetGameObject();
        // Starts at the parent because Visit applies the groups on the canvas object itself.
        if (Transform* p = go->GetTransform()->Parent()) {
            CanvasGroup::State s = CanvasGroup::Combined(p->GetGameObject());
            st.alpha = s.alpha;
            st.interactable = s.interactable;
            st.blocksRaycasts = s.blocksRaycasts;
        }
        Visit(go, st, w, true);
    }
    // std::sort isn't stable, so the unique order is what makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.canvasRank != b.canvasRank) return a.canvasRank < b.canvasRank;
        return a.order < b.order;
    });
}

}  // namespace engine
