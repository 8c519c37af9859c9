/*
 * Turns a factory call into a configured tween slot of the current TweenSystem and hands back the
 * handle for it. NewTween obtains the slot, NewCustom and NewTransform add target and value type,
 * and the public functions fill in the rest. Values travel as Vector4 whatever their own type, so
 * the getters and setters here pack and unpack them. Create queues the slot before its fields are
 * written, which works because a queued tween waits for the next advance. A null from a lower
 * layer means no tween was made, and the caller then returns its handle as it stands.
 */
#include "engine/tween/Tweens.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine::Tweens {

using tween_detail::Kind;
using tween_detail::Prop;
using tween_detail::TweenData;
using tween_detail::ValueType;

namespace {

// sys is handed back so callers can go on to SetTarget without a second lookup; it is null exactly
// when the result is. The returned pointer is for configuring right away: slots are pooled, so
// later access belongs to the handle.
TweenData* NewTween(Kind kind, float duration, Tween& handle, TweenSystem*& sys) {
    sys = TweenSystem::Current();
    if (!sys) return nullptr;
    TweenData& t = sys->Create(kind, handle);
    // Negative durations become 0, and so does NaN, because the comparison is false for it.
    t.duration = duration > 0 ? duration : 0;
    return &t;
}

// A null target skips SetTarget, so KillTweensOf has no object by which to find the tween.
TweenData* NewCustom(ValueType type, float duration, Object* target, Tween& handle) {
    TweenSystem* sys = nullptr;
    TweenData* t = NewTween(Kind::Value, duration, handle, sys);
    if (!t) return nullptr;
    t->type = type;
    if (target) sys->SetTarget(*t, target);
    return t;
}

TweenData* NewTransform(const char* what, Transform* tr, Kind kind, ValueType type, Prop prop, float duration,
                        Tween& handle) {
    // Tested before NewTween so that a null transform takes no slot from the pool.
    if (!tr) {
        Log::Error(std::string("Tweens::") + what + ": the transform is null; no tween made");
        return nullptr;
    }
    TweenSystem* sys = nullptr;
    TweenData* t = NewTween(kind, duration, handle, sys);
    if (!t) return nullptr;
    // The transform is recorded twice: as the target, by which the tween is found and killed, and
    // as a typed pointer that goes with prop.
    sys->SetTarget(*t, tr);
    t->transform = tr;
    t->type = type;
    t->prop = prop;
    return t;
}

// The caller must lay out end to suit type: a Float in x, a Vector3 in xyz, a Quaternion in xyzw.
Tween Value(const char* what, Transform* tr, ValueType type, Prop prop, Vector4 end, float duration) {
    Tween h;
    if (TweenData* t = NewTransform(what, tr, Kind::Value, type, prop, duration, h)) t->end = end;
    return h;
}

// Stores w last, so identity becomes (0, 0, 0, 1). The Quaternion constructor takes w first, so
// unpacking has to reorder.
Vector4 Q(Quaternion q) { return Vector4(q.x, q.y, q.z, q.w); }

}  // namespace

// The slot keeps both functions inside wrappers, so whatever they capture by reference must
// outlive the tween. An empty getter reads as 0 and an empty setter drops the value.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
         Object* target) {
    Tween h;
    if (TweenData* t = NewCustom(ValueType::Float, duration, target, h)) {
        t->getter = [g = std::move(getter)] { return Vector4(g ? g() : 0.0f, 0, 0, 0); };
        t->setter = [s = std::move(setter)](const Vector4& v) { if (s) s(v.x); };
        t->end = Vector4(endValue, 0, 0, 0);
    }
    return h;
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration,
         Object* target) {
    Tween h;
    if (TweenData* t = NewCustom(ValueType::Vector2, duration, target, h)) {
        t->getter = [g = std::move(getter)] { return Vector4(g ? g() : Vector2(0), 0, 0); };
        t->setter = [s = std::move(setter)](const Vector4& v) { if (s) s(Vector2(v)); };
        t->end = Vector4(endValue, 0, 0);
    }
    return h;
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration,
         Object* target) {
    Tween h;
    if (TweenData* t = NewCustom(ValueType::Vector3, duration, target, h)) {
        t->getter = [g = std::move(getter)] { return Vector4(g ? g() : Vector3(0), 0); };
        t->setter = [s = std::move(setter)](const Vector4& v) { if (s) s(Vector3(v)); };
        t->end = Vector4(endValue, 0);
    }
    return h;
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration,
         Object* target) {
    Tween h;
    // Color has no value type of its own: r, g, b, a ride in x, y, z, w as a plain Vector4, alpha
    // included.
    if (TweenData* t = NewCustom(ValueType::Vector4, duration, target, h)) {
        t->getter = [g = std::move(getter)] {
            Color c = g ? g() : Color{};
            return Vector4(c.r, c.g, c.b, c.a);
        };
        t->setter = [s = std::move(setter)](const Vector4& v) { if (s) s(Color{v.x, v.y, v.z, v.w}); };
        t->end = Vector4(endValue.r, endValue.g, endValue.b, endValue.a);
    }
    return h;
}

Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
         float duration, Object* target) {
    Tween h;
    if (TweenData* t = NewCustom(ValueType::Quaternion, duration, target, h)) {
        // An empty getter yields identity rather than zeros, since an all-zero quaternion is no
        // rotation.
        t->getter = [g = std::move(getter)] { return Q(g ? g() : math::Identity()); };
        t->setter = [s = std::move(setter)](const Vector4& v) {
            // Interpolated components can drift off unit length, so the setter is given a
            // normalized rotation.
            if (s) s(glm::normalize(Quaternion(v.w, v.x, v.y, v.z)));
        };
        t->end = Q(endValue);
    }
    return h;
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue, Object* target) {
    // The getter returns the captured constant, so the start value is from no matter when it is
    // read.
    Tween h = To([from] { return from; }, std::move(onValue), to, duration, target);
    return h;
}

Tween Counter(int from, int to, float duration, std::function<void(int)> onValue, Object* target) {
    Tween h;
    if (TweenData* t = NewCustom(ValueType::Float, duration, target, h)) {
        t->getter = [from] { return Vector4(static_cast<float>(from), 0, 0, 0); };
        // last lives in the closure and filters repeats: values 0, 0.4, 0.6, 1.2 round to 0, 0, 1,
        // 1 and call fn with 0 and 1. INT_MIN lets an ordinary first number through.
        t->setter = [fn = std::move(onValue), last = INT_MIN](const Vector4& v) mutable {
            // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            int n = static_cast<int>(std::lround(v.x));
            if (n == last || !fn) return;
            // Updated before the call, so fn re-entering this setter with the same number is not
            // called again.
            last = n;
            fn(n);
        };
        t->end = Vector4(static_cast<float>(to), 0, 0, 0);
        // Replaces the default ease so the number changes at an even rate.
        t->ease = Ease::Linear;
    }
    return h;
}

// The whole wait sits in delay and the duration is 0, so completion follows as soon as the delay
// has run. Even with a delay of 0 or less, fn is stored here and not called before returning.
Tween DelayedCall(float delay, std::function<void()> fn, Object* target) {
    TweenSystem* sys = nullptr;
    Tween h;
    TweenData* t = NewTween(Kind::Interval, 0, h, sys);
    if (!t) return h;
    if (target) sys->SetTarget(*t, target);
    t->delay = delay > 0 ? delay : 0;
    t->onComplete = std::move(fn);
    return h;
}

// Starts with duration 0 and no children; the handle's Append calls add them afterwards.
Sequence NewSequence(Object* target) {
    TweenSystem* sys = nullptr;
    Sequence h;
    TweenData* t = NewTween(Kind::Sequence, 0, h, sys);
    if (t && target) sys->SetTarget(*t, target);
    return h;
}

Tween Move(Transform* t, Vector3 to, float d) { return Value("Move", t, ValueType::Vector3, Prop::Position, Vector4(to, 0), d); }
Tween LocalMove(Transform* t, Vector3 to, float d) {
    return Value("LocalMove", t, ValueType::Vector3, Prop::LocalPosition, Vector4(to, 0), d);
}
// Single-axis moves keep their number in x whatever the axis, and prop picks the axis: MoveY to 5
// stores (5, 0, 0, 0) with PositionY.
Tween MoveX(Transform* t, float to, float d) { return Value("MoveX", t, ValueType::Float, Prop::PositionX, Vector4(to, 0, 0, 0), d); }
Tween MoveY(Transform* t, float to, float d) { return Value("MoveY", t, ValueType::Float, Prop::PositionY, Vector4(to, 0, 0, 0), d); }
Tween MoveZ(Transform* t, float to, float d) { return Value("MoveZ", t, ValueType::Float, Prop::PositionZ, Vector4(to, 0, 0, 0), d); }
Tween LocalMoveX(Transform* t, float to, float d) {
    return Value("LocalMoveX", t, ValueType::Float, Prop::LocalPositionX, Vector4(to, 0, 0, 0), d);
}
Tween LocalMoveY(Transform* t, float to, float d) {
    return Value("LocalMoveY", t, ValueType::Float, Prop::LocalPositionY, Vector4(to, 0, 0, 0), d);
}
Tween LocalMoveZ(Transform* t, float to, float d) {
    return Value("LocalMoveZ", t, ValueType::Float, Prop::LocalPositionZ, Vector4(to, 0, 0, 0), d);
}
// The one factor is copied to three axes: 1.2 becomes (1.2, 1.2, 1.2, 0).
Tween Scale(Transform* t, float to, float d) { return Value("Scale", t, ValueType::Vector3, Prop::LocalScale, Vector4(to, to, to, 0), d); }
Tween Scale(Transform* t, Vector3 to, float d) { return Value("Scale", t, ValueType::Vector3, Prop::LocalScale, Vector4(to, 0), d); }

Tween Rotate(Transform* t, Vector3 e, float d, RotateMode mode) {
    // Angles stay as Euler degrees here because a quaternion cannot hold full turns: 720 about one
    // axis would convert to no rotation at all, while as an angle it remains two turns.
    if (mode == RotateMode::FastBeyond360) return Value("Rotate", t, ValueType::Euler, Prop::Rotation, Vector4(e, 0), d);
    return Value("Rotate", t, ValueType::Quaternion, Prop::Rotation, Q(math::Euler(e)), d);
}
Tween Rotate(Transform* t, Quaternion to, float d) { return Value("Rotate", t, ValueType::Quaternion, Prop::Rotation, Q(to), d); }
Tween LocalRotate(Transform* t, Vector3 e, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Value("LocalRotate", t, ValueType::Euler, Prop::LocalRotation, Vector4(e, 0), d);
    return Value("LocalRotate", t, ValueType::Quaternion, Prop::LocalRotation, Q(math::Euler(e)), d);
}
Tween LocalRotate(Transform* t, Quaternion to, float d) {
    return Value("LocalRotate", t, ValueType::Quaternion, Prop::LocalRotation, Q(to), d);
}

namespace {
// Sets no end value: param carries the punch offset instead. vibrato and elasticity are passed on
// unclamped.
Tween Punch(const char* what, Transform* tr, Prop prop, Vector3 punch, float d, int vibrato, float elasticity) {
    Tween h;
    if (TweenData* t = NewTransform(what, tr, Kind::Punch, ValueType::Vector3, prop, d, h)) {
        t->param = Vector4(punch, 0);
        t->vibrato = vibrato;
        t->elasticity = elasticity;
    }
    return h;
}
Tween Shake(const char* what, Transform* tr, Prop prop, float d, Vector3 strength, int vibrato, float randomness,
            bool fadeOut) {
    Tween h;
    if (TweenData* t = NewTransform(what, tr, Kind::Shake, ValueType::Vector3, prop, d, h)) {
        t->param = Vector4(strength, 0);
        t->vibrato = vibrato;
        t->randomness = randomness;
        t->fadeOut = fadeOut;
        // Shakes do not take the system's default ease, whereas Punch leaves the ease as Create
        // set it.
        t->ease = Ease::Linear;
    }
    return h;
}
}  // namespace

Tween PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch("PunchScale", t, Prop::LocalScale, punch, d, vibrato, elasticity);
}
Tween PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch("PunchPosition", t, Prop::LocalPosition, punch, d, vibrato, elasticity);
}
Tween ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // Spreads the single strength evenly over x, y and z.
    return Shake("ShakeScale", t, Prop::LocalScale, d, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake("ShakeScale", t, Prop::LocalScale, d, strength, vibrato, randomness, fadeOut);
}
Tween ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake("ShakePosition", t, Prop::LocalPosition, d, strength, vibrato, randomness, fadeOut);
}

// options.local decides which property is driven, and so whether the waypoints are read as local
// or world positions.
Tween Path(Transform* tr, std::span<const Vector3> waypoints, float d, const PathOptions& options) {
    Tween h;
    TweenData* t = NewTransform("Path", tr, Kind::Path, ValueType::Vector3,
                                options.local ? Prop::LocalPosition : Prop::Position, d, h);
    if (!t) return h;
    t->path = options;
    // Copies the waypoints, so the caller's array may go away after this call. assign also
    // replaces any points left in a reused slot.
    t->points.assign(waypoints.begin(), waypoints.end());
    return h;
}

// Without a current system nothing can be running, so the answer is 0; IsTweening likewise answers
// false.
int KillTweensOf(const Object* target, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->KillTweensOf(target, complete) : 0;
}

bool IsTweening(const Object* target) {
    TweenSystem* sys = TweenSystem::Current();
    return sys && sys->IsTweening(target);
}

}  // namespace engine::Tweens
