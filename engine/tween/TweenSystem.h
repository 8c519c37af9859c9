#pragma once
// Owns and advances every tween of a world. Tweens advance after the components' LateUpdate, by
// the frame's scaled time (or unscaled time when asked). A tween created during a frame starts on
// the next advance. Tween storage is pooled: a finished tween's slot (with its buffers) is reused.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"

namespace engine {

class World;

class TweenSystem : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    int Order() const override { return 500; }
    void OnAttach(World& world) override { world_ = &world; }
    void OnLateUpdate() override;

    // The system of the current world, or null (with an error line) when none is installed.
    static TweenSystem* Current();

    // Advances by explicit times (the late update calls this with the frame's times).
    void Advance(float scaledDt, float unscaledDt);

    // Kills every tween whose target is this object, or a component of it when it is a GameObject,
    // including sequences holding such a tween. Returns how many top-level tweens were killed.
    int KillTweensOf(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    void KillAll(bool complete = false);

    // Seeds the shakes' random directions (repeatable runs).
    void SetRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    size_t ActiveCount() const;               // top-level tweens alive
    size_t PoolSize() const { return slots_.size(); }  // slots ever made
    size_t FreeCount() const { return free_.size(); }

    // Factory side (Tweens::...): a blank tween of this kind, already queued to start.
    tween_detail::TweenData& Create(tween_detail::Kind kind, Tween& handle);
    tween_detail::TweenData* Resolve(const Tween& handle);
    const tween_detail::TweenData* Resolve(const Tween& handle) const;
    std::uint32_t NextRandom();

    // Handle operations (Tween's methods forward here).
    void SetTarget(tween_detail::TweenData& t, Object* target);
    void ApplyFrom(tween_detail::TweenData& t, const Vector4* value);
    void Pause(tween_detail::TweenData& t) { t.playing = false; }
    void Play(tween_detail::TweenData& t);
    void Restart(tween_detail::TweenData& t);
    void Complete(tween_detail::TweenData& t);
    void Kill(tween_detail::TweenData& t, bool complete);
    void Goto(tween_detail::TweenData& t, double time, bool andPlay);
    bool AddToSequence(tween_detail::TweenData& seq, const Tween& child, double at, bool join);
    void AddCallback(tween_detail::TweenData& seq, double at, std::function<void()> fn);
    void PrependInterval(tween_detail::TweenData& seq, double seconds);

private:
    using TweenData = tween_detail::TweenData;
    struct BusyScope;

    TweenData& Slot(std::uint32_t i) { return *slots_[i]; }
    std::uint32_t IndexOf(const TweenData& t) const;
    void Step(TweenData& t, double dt);
    void StartTween(TweenData& t, bool fire);
    void Capture(TweenData& t);
    bool SetTime(TweenData& t, double newTime, bool fire);
    void ApplyValue(TweenData& t, long long loop, double pos);
    void AdvanceSequence(TweenData& s, double oldTime, double newTime, bool fire);
    void SequenceSpan(TweenData& s, long long loop, double p0, double p1, bool fire);
    void RewindSequence(TweenData& s);
    void SetChildTime(TweenData& child, double local, bool fire);
    void FinishIfDone(TweenData& t);
    void KillImpl(TweenData& t, bool fireOnKill);
    bool TargetDead(const TweenData& t) const;
    bool Matches(const TweenData& t, const Object* target) const;
    float EaseOf(const TweenData& t, float fraction) const;
    Vector4 Get(TweenData& t);
    void Set(TweenData& t, const Vector4& v);
    void Release(std::uint32_t index);
    void Sweep();

    World* world_ = nullptr;
    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> pending_;
    std::vector<std::uint32_t> graveyard_;
    int busy_ = 0;
    bool needsSweep_ = false;
    bool deadHit_ = false;  // a value could not be applied: its target is gone
    std::uint32_t rng_ = 0x9E3779B9u;
    Ease defaultEase_ = Ease::OutQuad;
};

// Adds the tween system to a world (once).
void InstallTweens(World& world);

}  // namespace engine
