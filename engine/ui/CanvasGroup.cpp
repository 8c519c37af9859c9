/*
 * Loads group and shadow settings, passing current values as the fallbacks, and folds the canvas
 * groups above an object into one State on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::Read(const json::Value& v, LoadContext&) {
    alpha = json::GetFloat(v, "alpha", alpha);
    interactable = json::GetBool(v, "interactable", interactable);
    blocksRaycasts = json::GetBool(v, "blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = json::GetBool(v, "ignoreParentGroups", ignoreParentGroups);
}

// A null go gives the default state: opaque, interactive and blocking. Two nested groups of alpha
// 0.5 give 0.25.
CanvasGroup::State CanvasGroup::Combined(const GameObject* go) {
    State s;
    for (const GameObject* g = go; g;) {
        bool stop = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->Enabled() || group->IsDestroyPending()) continue;
            s.alpha *= group->alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so that other groups on the same object still count; the walk ends
            // after the object is done, with this group's own values included.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
        Transform* p = g->GetTransform()->Parent();
        g = p ? p->GetGameObject() : nullptr;
    }
    return s;
}

void Shadow::Read(const json::Value& v, LoadContext&) {
    effectColor = json::GetColor(v, "effectColor", effectColor);
    effectDistance = json::GetVec2(v, "effectDistance", effectDistance);
    useGraphicAlpha = json::GetBool(v, "useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
