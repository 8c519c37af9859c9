#pragma once
// Vectors and rotations on glm, with the conventions the game's numbers assume:
// +y up, +z forward, +x right (left-handed); angles in degrees; Euler angles applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm stores (w, x, y, z); construct with Quaternion(w, x, y, z)
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

namespace math {

constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
constexpr float Epsilon = 1e-5f;

inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Length-safe normalisation: a vector shorter than 1e-5 normalises to zero.
Vector3 Normalize(Vector3 v);
float Magnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);

// Rotation of x degrees about x, y about y, z about z, applied z first, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
// The Euler angles (each in [0, 360)) of a rotation, inverse of Euler.
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation whose +z looks along forward and whose +y is as close to up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
Quaternion Inverse(Quaternion q);
// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
// Angle in degrees between two vectors (0..180).
float Angle(Vector3 a, Vector3 b);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 Slerp(Vector3 a, Vector3 b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int RoundToInt(float v);  // halves go to the even neighbour, as the economy's rounding expects
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
bool Approximately(float a, float b);

Vector3 Rotate(Quaternion q, Vector3 v);
Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

}  // namespace math
}  // namespace engine
