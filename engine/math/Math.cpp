/*
 * Implements the rotation, vector and scalar helpers on top of glm. Most of the work beyond glm
 * lies in the degenerate cases: zero-length vectors, parallel or opposite directions, and cosines
 * that rounding has pushed past 1, which would turn acos or asin into NaN. The interpolating
 * functions clamp t to 0..1 unless their name says Unclamped, and the rotation blends return unit
 * quaternions.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Vector3 Normalize(Vector3 v) {
    float m = glm::length(v);
    return m > Epsilon ? v / m : Vector3(0);
}
float Magnitude(Vector3 v) { return glm::length(v); }
float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Normalize(axis);
    // An axis too short to normalise gives no rotation.
    if (n == Vector3(0)) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first, which gives the order z, x, y.
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here. A tiny negative plus 360 can
    // round to exactly 360, which the next test turns into 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 EulerAngles(Quaternion q) {
    // R = Ry * Rx * Rz; m[c][r] is glm's column-major element (row r, column c).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];
    // In this product the element equals -sin(x); rounding may carry it slightly outside asin's
    // domain.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 the y and z turns share one axis and can't be told apart, so z is
        // set to 0 and y takes the whole turn: Euler(90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0)) return Identity();
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < Epsilon) {
        // up is parallel to forward: turn the shortest way from +z.
        return FromToRotation({0, 0, 1}, f);
    }
    r = glm::normalize(r);
    // Recomputing up from the other two axes keeps the basis orthogonal when the given up is
    // tilted.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalize(from), b = Normalize(to);
    if (a == Vector3(0) || b == Vector3(0)) return Identity();
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-7f) return Identity();
    if (d < -1.0f + 1e-7f) {
        // For opposite vectors any perpendicular axis gives a valid half turn. Crossing with x
        // fails when a lies along x, hence the second try with y.
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(glm::rotation(a, b));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = glm::dot(a, b);
    // q and -q are the same rotation; flipping b on a negative dot takes the shorter arc.
    if (d < 0) {
        b = -b;
        d = -d;
    }
    // Nearly equal rotations make sin(th) almost 0, so blend linearly instead of dividing by it.
    if (d > 0.9995f) return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                                      a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
    float th = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return glm::normalize(Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}
Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                     a.z + (b.z - a.z) * t));
}
Quaternion Inverse(Quaternion q) { return glm::inverse(q); }

float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal. The dot is the cosine of half the angle, hence
    // the doubling: 0.7071 gives 90 degrees.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-7f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart, a limit of 30 gives t = 1/3; the cap at 1 prevents
    // overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(Vector3 a, Vector3 b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * Rad2Deg;
}
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    // Turning from +z to +x about +y gives a cross product along +y, so the result is +90.
    return s < 0 ? -a : a;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Direction and length are blended separately: halfway from (2, 0, 0) to (0, 4, 0) is a vector of
// length 3 at 45 degrees.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < Epsilon || lb < Epsilon) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float ang = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
    if (ang < 1e-5f) return Lerp(a, b, t);
    Vector3 axis = glm::cross(na, nb);
    // Opposite vectors have no usable cross product, so take any perpendicular; the 0.9 test
    // avoids a helper axis nearly parallel to na.
    if (glm::length(axis) < 1e-6f) axis = glm::cross(na, std::abs(na.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    Quaternion q = glm::angleAxis(ang * t, glm::normalize(axis));
    return (q * na) * LerpUnclamped(la, lb, t);
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative step, which fails the first test and would then divide
    // by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < Epsilon || lt < Epsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 nc = current / lc, nt = target / lt;
    float ang = std::acos(std::clamp(glm::dot(nc, nt), -1.0f, 1.0f));
    // The turn stops at the target direction, while the length moves separately by at most
    // maxMagnitudeDelta.
    float step = std::min(ang, maxRadiansDelta);
    Vector3 dir = nt;
    if (ang > 1e-6f) {
        Vector3 axis = glm::cross(nc, nt);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(nc, std::abs(nc.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        dir = glm::angleAxis(step, glm::normalize(axis)) * nc;
    }
    return dir * MoveTowards(lc, lt, maxMagnitudeDelta);
}
Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float sq = glm::dot(n, n);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets n have any length. For a near-zero n this returns v and
    // Project returns zero, so the two parts still add up to v.
    return v - n * (glm::dot(v, n) / sq);
}
Vector3 Project(Vector3 v, Vector3 n) {
    float sq = glm::dot(n, n);
    if (sq < 1e-15f) return Vector3(0);
    return n * (glm::dot(v, n) / sq);
}
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float l = glm::length(v);
    return l > maxLength && l > 0 ? v / l * maxLength : v;
}
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// floor wraps negative input upwards: t = -1 with length 3 gives 2. The clamp absorbs rounding at
// the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 has passed the top by 1 and reads 2.
    return length - std::abs(t - length);
}
// A critically damped spring step, with e approximating exp(-x). The caller must keep velocity
// between calls, as it carries the motion.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float orig = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits the speed.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the real target, so the result lands exactly on it.
    if ((orig - current > 0.0f) == (out > orig)) {
        out = orig;
        velocity = (out - orig) / dt;
    }
    return out;
}
bool Approximately(float a, float b) {
    // The tolerance is at least 8e-5 and becomes relative above magnitude 80; at 1000 it is 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8);
}
Vector3 Rotate(Quaternion q, Vector3 v) { return q * v; }
Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns makes scale act first, then rotation, then translation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1);
    return m;
}

}  // namespace engine::math
