#pragma once
// A camera's model: lens, clip planes, where it sits, and the conversions between world, viewport
// (0..1, origin bottom-left) and screen pixels. Matrices are for our left-handed world (+z forward,
// camera space looks along +z, clip depth -1..1); the renderer converts to its own convention.
// Scene values: {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000, "orthographic": false,
//   "orthographicSize": 5, "depth": 0, "cullingMask": 4294967295, "backgroundColor": [r,g,b,a],
//   "rect": [x, y, w, h]}
#include <cstdint>
#include <vector>

#include "engine/camera/GeometryUtility.h"
#include "engine/camera/Ray.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
    MAROVA_COMPONENT(Camera)
public:
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // cameras draw in increasing depth
    std::uint32_t cullingMask = 0xffffffffu;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // normalised viewport on the screen

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // The enabled camera tagged "MainCamera" in the current world, else the first enabled one; null if none.
    static Camera* Main();
    // Every enabled camera of the current world, by increasing depth.
    static void AllCameras(std::vector<Camera*>& out);

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // z of the results is the distance in front of the camera along its forward (negative behind it).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The input z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void Read(const json::Value& v, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Position() const;
    Quaternion Rotation() const;
    bool registered_ = false;
};

}  // namespace engine
