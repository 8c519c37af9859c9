#pragma once
// RectTransform: the rectangle of a UI object, laid out against its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position and a size delta.
// It sits next to the object's Transform and writes the Transform's local position, so world
// positions of UI objects under a screen-space canvas are screen pixels (origin bottom-left, y up).
// Code that moves the Transform directly (transform.position = finger point) is honoured: the
// anchored position follows at the next query. A template's "position" on a UI object is replaced
// by its anchored position when the rectangle is first laid out.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    MAROVA_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position: the rectangle moves around the pivot point.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (pivot at the origin), in canvas units.
    Rect GetRect() const;
    Vector2 Size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. Under a screen-space
    // canvas these are screen pixels.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // Axis-aligned bounds of the world corners (screen pixels under a screen-space canvas).
    Rect WorldRect() const;

    // Brings this rectangle (and its ancestors) up to date now: sizes against the parent and the
    // local position written to the Transform.
    void ForceUpdate() const { Sync(); }

    // Nearest canvas on this object or above it.
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    friend class Canvas;
    void Sync() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    // What Sync last wrote to the Transform and the anchor reference it used, so a direct move of
    // the Transform can be told apart from a parent resize.
    mutable Vector2 lastLocal_{0, 0};
    mutable Vector2 lastReference_{0, 0};
    mutable Vector2 size_{100, 100};
    mutable bool written_ = false;
};

}  // namespace engine
