#pragma once
// Handles to pooled tweens. A handle is a small value (system, slot, generation); once its tween
// has been killed (or has finished and auto-killed) every call on it is a harmless no-op, so
// handles may be kept in components without care. Setters return the handle for chaining:
//
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutSine).OnComplete([this] { Arrive(); });
//
// Settings changed after a tween was put into a sequence do not move it inside the sequence.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenSystem;

// Incremental adds the change of one loop at every loop (values only; a rotation or a sequence
// plays it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    Tween() = default;

    bool IsActive() const;    // not killed yet (a finished tween with auto-kill off stays active)
    bool IsPlaying() const;   // active, not paused and not finished
    bool IsComplete() const;  // reached its end (only observable with auto-kill off)
    // Seconds played, without the delay, loops included.
    float Elapsed() const;
    // One loop, or all loops (infinity for endless loops); without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(std::shared_ptr<const EaseCurve> curve);
    Tween& SetDelay(float seconds);
    // count -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // With auto-kill off a finished tween stays (paused at its end) and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // true: advance with unscaled time (menus while the game is paused).
    Tween& SetUpdate(bool ignoreTimeScale);
    // Kills with the target (KillTweensOf) and dies silently once the target is destroyed.
    Tween& SetTarget(Object* target);
    // Play from the given value (or, without one, from the end value given at creation) to the
    // current value; the start value is applied at once.
    Tween& From();
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    Tween& From(Quaternion value);

    Tween& OnStart(std::function<void()> fn);         // once, when it first starts (after the delay)
    Tween& OnUpdate(std::function<void()> fn);        // after each advance
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // once, after the end value was applied
    Tween& OnKill(std::function<void()> fn);          // when killed (also by auto-kill); not on a dead target

    void Pause();
    void Play();
    // Back to the start values (and the delay), playing.
    void Restart();
    // Jumps to the end (the end of the current loop for endless loops) and fires OnComplete.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time (without the delay, loops included) firing no callbacks except OnComplete
    // when it lands on the end (an auto-kill tween is then killed).
    void Goto(float time, bool andPlay = false);

protected:
    friend class TweenSystem;
    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks. Its duration grows as items are added; build nested
// sequences fully before adding them. Items can only be added before the sequence starts.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween t);
    // At the same start time as the item added last.
    Sequence& Join(Tween t);
    Sequence& Insert(float atTime, Tween t);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the sequence later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
};

enum class RotateMode {
    Fast,           // shortest way to the end rotation
    FastBeyond360,  // interpolates the Euler angles, so 0 -> 720 spins twice
};

struct PathOptions {
    int resolution = 10;    // samples per segment for the arc length
    bool local = false;     // move the local position instead of the world position
    float lookAhead = -1;   // >= 0: face the point this fraction of the path ahead
    Vector3 up{0, 1, 0};    // up used with lookAhead
};

}  // namespace engine
