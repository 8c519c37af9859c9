/*
 * Maps a screen point onto a UI rectangle in stages: hit the rectangle's plane, convert the hit to
 * local space, then test it against the rectangle. Each stage builds on the one before and passes
 * its failure on as false. The camera argument does not affect the result.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector3& worldPoint) {
    worldPoint = Vector3(0);
    if (!rect) return false;
    // Must precede the matrix read, or the ray could meet the rectangle's previous position.
    rect->ForceUpdate();
    // The ray from the screen point runs along +z; meet the rectangle's plane.
    const Matrix4x4& m = rect->GetTransform()->LocalToWorldMatrix();
    Vector3 origin(m[3]);
    Vector3 normal = glm::normalize(glm::cross(Vector3(m[0]), Vector3(m[1])));
    // A zero scale on x or y makes the cross product zero, and normalizing that is not finite.
    if (!std::isfinite(normal.x)) return false;
    float denom = normal.z;
    // An edge-on rectangle is parallel to the ray, so there is no single hit.
    if (std::fabs(denom) < 1e-6f) return false;
    Vector3 p(screenPoint, 0);
    // For an unrotated rectangle at z 5, t is 5; it may be negative, as planes behind z 0 count
    // too.
    float t = glm::dot(origin - p, normal) / denom;
    worldPoint = p + Vector3(0, 0, t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2(0);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->GetTransform()->InverseTransformPoint(world);
    localPoint = Vector2(local);
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera*, Vector3 worldPoint) { return Vector2(worldPoint); }

}  // namespace engine
