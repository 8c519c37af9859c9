/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen. OnEnable
 * and OnDisable maintain the list, which Main and AllCameras filter down to the current world. The
 * conversions build on the object's position and normalised rotation plus the lens fields, and the
 * world-to-screen pair is chained through viewport space. No result is cached, so a change of
 * transform, lens or screen size shows in the next call.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/ScreenSize.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/core/StableSort.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Unregister(Camera* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
// The list is shared by all worlds, so each lookup has to drop the cameras of other worlds.
bool InCurrentWorld(const Camera* c) {
    return c->GetGameObject() && c->GetGameObject()->GetWorld() == World::Current() && c->IsActiveAndEnabled();
}
}  // namespace

// A camera destroyed while still registered must leave the list, or later lookups would follow a
// dangling pointer.
Camera::~Camera() {
    if (registered_) Unregister(this);
}

void Camera::OnEnable() {
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (registered_) Unregister(this);
    registered_ = false;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!InCurrentWorld(c)) continue;
        // A tagged camera wins even when untagged ones were enabled before it; first is only the
        // fallback.
        if (c->GetGameObject()->Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (InCurrentWorld(c)) out.push_back(c);
    StableSortSmall(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// At least 1 pixel, so Aspect and ScreenToViewportPoint do not divide by zero. A screen 1920 wide
// with rect.width 0.5 gives 960.
int Camera::PixelWidth() const { return std::max(1, static_cast<int>(std::lround(ScreenSize::Width() * rect.width))); }
int Camera::PixelHeight() const { return std::max(1, static_cast<int>(std::lround(ScreenSize::Height() * rect.height))); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Vector3 Camera::Position() const { return GetTransform() ? GetTransform()->Position() : Vector3(0); }
Quaternion Camera::Rotation() const { return GetTransform() ? GetTransform()->Rotation() : math::Identity(); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Scale plays no part in what a camera sees.
    Matrix4x4 inv = glm::mat4_cast(glm::conjugate(glm::normalize(Rotation())));
    // The conjugate of a unit quaternion is its inverse. The translation stands on the right so
    // that it applies first, before the rotation.
    return inv * glm::translate(Matrix4x4(1), -Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = math::Rotate(glm::conjugate(glm::normalize(Rotation())), world - Position());
    float x, y;
    if (orthographic) {
        x = c.x / (orthographicSize * Aspect());
        y = c.y / orthographicSize;
    } else {
        // t is half the view height at distance 1. At 60 degrees it is about 0.577, so a point 10
        // ahead and 5.77 up gives y = 1, which the return maps to viewport 1, the top edge.
        const float t = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        // A point in the camera's plane has no projection; nudge it so the answer stays finite.
        const float z = std::fabs(c.z) < 1e-6f ? (c.z < 0 ? -1e-6f : 1e-6f) : c.z;
        // Behind the camera z is negative and mirrors x and y, so a result can look on screen;
        // only the returned z tells the two apart.
        x = c.x / (z * t * Aspect());
        y = c.y / (z * t);
    }
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, c.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * PixelWidth() + rect.x * ScreenSize::Width(), v.y * PixelHeight() + rect.y * ScreenSize::Height(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {(s.x - rect.x * ScreenSize::Width()) / PixelWidth(), (s.y - rect.y * ScreenSize::Height()) / PixelHeight(), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes WorldToViewportPoint. In perspective the sideways offsets scale with v.z, so v.z = 0
// gives the camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float nx = 2 * v.x - 1, ny = 2 * v.y - 1;
    Vector3 c;
    if (orthographic) {
        c = {nx * orthographicSize * Aspect(), ny * orthographicSize, v.z};
    } else {
        const float t = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        c = {nx * t * Aspect() * v.z, ny * t * v.z, v.z};
    }
    return Position() + math::Rotate(glm::normalize(Rotation()), c);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, math::Rotate(glm::normalize(Rotation()), math::Forward()));
    // Perspective rays spread out from the camera's position, so the direction is the near point
    // minus that position. This needs a nonzero nearClipPlane, as the difference would otherwise
    // be a zero vector.
    return Ray(nearPoint, nearPoint - Position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Read(const json::Value& v, LoadContext&) {
    fieldOfView = json::GetFloat(v, "fieldOfView", fieldOfView);
    nearClipPlane = json::GetFloat(v, "nearClipPlane", nearClipPlane);
    farClipPlane = json::GetFloat(v, "farClipPlane", farClipPlane);
    orthographic = json::GetBool(v, "orthographic", orthographic);
    orthographicSize = json::GetFloat(v, "orthographicSize", orthographicSize);
    depth = json::GetFloat(v, "depth", depth);
    // Read as a double because a float cannot hold every 32-bit mask exactly.
    cullingMask = static_cast<std::uint32_t>(json::GetDouble(v, "cullingMask", cullingMask));
    backgroundColor = json::GetColor(v, "backgroundColor", backgroundColor);
    Vector4 r = json::GetVec4(v, "rect", {rect.x, rect.y, rect.width, rect.height});
    rect = {r.x, r.y, r.z, r.w};
}

}  // namespace engine
