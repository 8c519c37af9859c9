#pragma once
// Conversions between screen points (pixels, origin bottom-left, y up) and UI rectangles.
// Screen-space overlay canvases place UI world space on screen pixels, so a screen point is a
// world point at z 0; camera canvases take the same path (a null camera) until their camera's
// projection is applied here.
#include "engine/math/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in rect's local space (pivot at the origin). False when the point cannot be
    // mapped (a degenerate transform).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // Screen position of a world point of a screen-space canvas (its x, y).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
