#pragma once
// CanvasGroup: opacity and interaction switches for a whole subtree. Nested groups multiply their
// alpha and AND their flags, unless a group ignores its parents.
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    MAROVA_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Read(const json::Value& value, LoadContext& ctx) override;

    // The combined state of every group from go up to the root (enabled groups only).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject* go);
};

// Draws this object's graphic through an outline (or a drop shadow): data for the back end.
class Shadow : public Component {
    MAROVA_COMPONENT(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    void Read(const json::Value& value, LoadContext& ctx) override;
};

class Outline : public Shadow {
    MAROVA_COMPONENT(Outline)
};

}  // namespace engine
