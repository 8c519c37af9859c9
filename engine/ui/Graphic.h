#pragma once
// Graphic: anything drawn on a canvas (images, texts). Holds the colour and whether it catches
// pointer raycasts. ILayoutElement is how layout groups and size fitters ask a component for its
// minimum / preferred / flexible size along an axis (0 horizontal, 1 vertical).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int axis) const { return 0; }
    virtual float PreferredSize(int axis) const = 0;
    // Negative: takes no share of extra space.
    virtual float FlexibleSize(int axis) const { return -1; }
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Finer hit test than the rectangle (the rectangle test is done by the caller).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const { return true; }

    void Read(const json::Value& value, LoadContext& ctx) override;
};

}  // namespace engine
