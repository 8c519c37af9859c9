#pragma once
// Making tweens in the current world's TweenSystem. Every function answers a handle; without a
// tween system (or with a null transform) the handle is empty and an error line says why.
//
//   Tweens::Scale(cover, 1.2f, 0.1f);
//   auto seq = Tweens::NewSequence();
//   seq.Append(Tweens::Scale(tr, 1.2f, 0.1f)).Append(Tweens::Scale(tr, 0.8f, 0.1f)).AppendCallback(Burst);
//
// Transform tweens use the Transform as their target; KillTweensOf(transform) or of its GameObject
// kills them. Their start value is read when they start (after the delay), not when made.
#include <functional>
#include <span>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Object;
class Transform;

namespace Tweens {

// Generic value tweens from the current value (read by getter at the start) to endValue.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
         Object* target = nullptr);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration,
         Object* target = nullptr);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration,
         Object* target = nullptr);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration,
         Object* target = nullptr);
// Spherical interpolation between rotations.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
         float duration, Object* target = nullptr);

// A float going from -> to, handed to onValue on every advance.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue, Object* target = nullptr);
// A counter for numbers shown while they count up or down: onValue gets the rounded value, only
// when it changes (and once at the start).
Tween Counter(int from, int to, float duration, std::function<void(int)> onValue, Object* target = nullptr);
// Calls fn after a delay (a tween with nothing to move; kill it like any tween).
Tween DelayedCall(float delay, std::function<void()> fn, Object* target = nullptr);

Sequence NewSequence(Object* target = nullptr);

// Transform shortcuts.
Tween Move(Transform* t, Vector3 to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
Tween Scale(Transform* t, float to, float duration);  // uniform local scale
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform* t, Quaternion to, float duration);
Tween LocalRotate(Transform* t, Vector3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Quaternion to, float duration);

// Punches the local scale (or local position) by `punch` and springs back to the start value,
// swinging `vibrato` times; elasticity 0..1 scales the swings past the start.
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes the local scale (or local position) around the start value: `vibrato` swings, each
// turned up to `randomness` degrees from the way back; fadeOut shrinks them to nothing.
Tween ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Moves along a Catmull-Rom curve from the current position through the waypoints, at constant
// speed along the curve (the ease shapes the progress along its length).
Tween Path(Transform* t, std::span<const Vector3> waypoints, float duration, const PathOptions& options = {});

int KillTweensOf(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace Tweens
}  // namespace engine
