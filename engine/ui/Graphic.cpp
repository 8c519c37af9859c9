/*
 * Looks up the rectangle and canvas by component query on each call, keeping no pointers, and
 * loads the colour and raycast flag over their current values.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Read(const json::Value& v, LoadContext&) {
    color = json::GetColor(v, "color", color);
    raycastTarget = json::GetBool(v, "raycastTarget", raycastTarget);
}

}  // namespace engine
