#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNoSlot;
using tween_detail::Prop;
using tween_detail::SequenceItem;
using tween_detail::TweenData;
using tween_detail::ValueType;

namespace {

constexpr float kPi = 3.14159265358979f;

Quaternion ToQuat(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 FromQuat(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

// Oscillation of a punch: out towards the punch first, fading to nothing at the end; elasticity
// scales the swings past the rest value.
float PunchOffset(float e, int vibrato, float elasticity) {
    if (e <= 0 || e >= 1) return 0;
    float halves = 2.0f * static_cast<float>(std::max(1, vibrato));
    float s = std::sin(kPi * halves * e);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1 - e);
}

// Shake keys sit evenly between a rest at the start and a rest at the end.
Vector3 ShakeOffset(const std::vector<Vector3>& keys, float e) {
    if (keys.empty() || e <= 0 || e >= 1) return Vector3(0);
    size_t n = keys.size();
    float x = e * static_cast<float>(n + 1);
    size_t i = static_cast<size_t>(x);
    float u = x - static_cast<float>(i);
    Vector3 a = i == 0 ? Vector3(0) : keys[std::min(i - 1, n - 1)];
    Vector3 b = i >= n ? Vector3(0) : keys[i];
    return a + (b - a) * u;
}

}  // namespace

struct TweenSystem::BusyScope {
    TweenSystem& s;
    explicit BusyScope(TweenSystem& sys) : s(sys) { ++s.busy_; }
    ~BusyScope() {
        if (--s.busy_ == 0 && s.needsSweep_) s.Sweep();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    World* w = World::Current();
    TweenSystem* s = w ? w->GetSystem<TweenSystem>() : nullptr;
    if (!s) Log::Error("Tweens: the current world has no TweenSystem (call InstallTweens); the tween is not made");
    return s;
}

void InstallTweens(World& world) {
    if (!world.GetSystem<TweenSystem>()) world.AddSystem(std::make_unique<TweenSystem>());
}

std::uint32_t TweenSystem::NextRandom() {
    std::uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    return x;
}

// ---- pool ----------------------------------------------------------------------------------

TweenData& TweenSystem::Create(Kind kind, Tween& handle) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenData>());
        slots_.back()->index = index;
    }
    TweenData& t = Slot(index);
    t.kind = kind;
    t.ease = kind == Kind::Sequence || kind == Kind::Interval ? Ease::Linear : defaultEase_;
    pending_.push_back(index);
    handle.system_ = this;
    handle.slot_ = index;
    handle.generation_ = t.generation;
    return t;
}

TweenData* TweenSystem::Resolve(const Tween& h) {
    if (h.system_ != this || h.slot_ >= slots_.size()) return nullptr;
    TweenData& t = Slot(h.slot_);
    return t.generation == h.generation_ && !t.killed ? &t : nullptr;
}

const TweenData* TweenSystem::Resolve(const Tween& h) const { return const_cast<TweenSystem*>(this)->Resolve(h); }

std::uint32_t TweenSystem::IndexOf(const TweenData& t) const { return t.index; }

void TweenSystem::Release(std::uint32_t index) {
    TweenData& t = Slot(index);
    for (auto& item : t.items)
        if (item.child != kNoSlot) Release(item.child);
    t.Reset();
    free_.push_back(index);
}

void TweenSystem::Sweep() {
    needsSweep_ = false;
    auto gone = [this](std::uint32_t i) {
        const TweenData& t = Slot(i);
        return t.killed || t.nested;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
    for (std::uint32_t i : graveyard_) Release(i);
    graveyard_.clear();
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&active_, &pending_})
        for (std::uint32_t i : *list) {
            const TweenData& t = *slots_[i];
            if (!t.killed && !t.nested) ++n;
        }
    return n;
}

// ---- targets -------------------------------------------------------------------------------

void TweenSystem::SetTarget(TweenData& t, Object* target) {
    if (t.transform) {
        Log::Error("Tween SetTarget: a transform tween keeps its transform as target (kill it through the "
                   "transform or its GameObject)");
        return;
    }
    t.target = target;
    t.token = target ? target->Token() : nullptr;
    t.targetObject = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(target)) t.targetObject = go;
    else if (auto* c = dynamic_cast<Component*>(target)) t.targetObject = c->GetGameObject();
}

bool TweenSystem::TargetDead(const TweenData& t) const { return t.token && !t.token->alive; }

bool TweenSystem::Matches(const TweenData& t, const Object* target) const {
    if (t.target && (t.target == target || t.targetObject == target)) return true;
    for (const auto& item : t.items)
        if (item.child != kNoSlot && Matches(*slots_[item.child], target)) return true;
    return false;
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    BusyScope scope(*this);
    int killed = 0;
    for (auto* list : {&active_, &pending_})
        for (size_t i = 0; i < list->size(); ++i) {
            TweenData& t = Slot((*list)[i]);
            if (t.killed || t.nested || !Matches(t, target)) continue;
            Kill(t, complete);
            ++killed;
        }
    return killed;
}

bool TweenSystem::IsTweening(const Object* target) const {
    for (auto* list : {&active_, &pending_})
        for (std::uint32_t i : *list) {
            const TweenData& t = *slots_[i];
            if (!t.killed && !t.nested && Matches(t, target)) return true;
        }
    return false;
}

void TweenSystem::KillAll(bool complete) {
    BusyScope scope(*this);
    for (auto* list : {&active_, &pending_})
        for (size_t i = 0; i < list->size(); ++i) {
            TweenData& t = Slot((*list)[i]);
            if (!t.killed && !t.nested) Kill(t, complete);
        }
}

// ---- values --------------------------------------------------------------------------------

Vector4 TweenSystem::Get(TweenData& t) {
    if (TargetDead(t)) {
        deadHit_ = true;
        return t.start;
    }
    Transform* tr = t.transform;
    auto rotation = [&](Quaternion q) {
        return t.type == ValueType::Euler ? Vector4(math::EulerAngles(q), 0) : FromQuat(q);
    };
    switch (t.prop) {
        case Prop::Custom: return t.getter ? t.getter() : t.start;
        case Prop::Position: return Vector4(tr->Position(), 0);
        case Prop::LocalPosition: return Vector4(tr->LocalPosition(), 0);
        case Prop::PositionX: return Vector4(tr->Position().x, 0, 0, 0);
        case Prop::PositionY: return Vector4(tr->Position().y, 0, 0, 0);
        case Prop::PositionZ: return Vector4(tr->Position().z, 0, 0, 0);
        case Prop::LocalPositionX: return Vector4(tr->LocalPosition().x, 0, 0, 0);
        case Prop::LocalPositionY: return Vector4(tr->LocalPosition().y, 0, 0, 0);
        case Prop::LocalPositionZ: return Vector4(tr->LocalPosition().z, 0, 0, 0);
        case Prop::LocalScale: return Vector4(tr->LocalScale(), 0);
        case Prop::Rotation: return rotation(tr->Rotation());
        case Prop::LocalRotation: return rotation(tr->LocalRotation());
    }
    return t.start;
}

void TweenSystem::Set(TweenData& t, const Vector4& v) {
    if (TargetDead(t)) {
        deadHit_ = true;
        return;
    }
    Transform* tr = t.transform;
    auto rotation = [&]() {
        return t.type == ValueType::Euler ? math::Euler(Vector3(v)) : glm::normalize(ToQuat(v));
    };
    switch (t.prop) {
        case Prop::Custom:
            if (t.setter) t.setter(v);
            return;
        case Prop::Position: tr->SetPosition(Vector3(v)); return;
        case Prop::LocalPosition: tr->SetLocalPosition(Vector3(v)); return;
        case Prop::PositionX:
        case Prop::PositionY:
        case Prop::PositionZ: {
            Vector3 p = tr->Position();
            p[static_cast<int>(t.prop) - static_cast<int>(Prop::PositionX)] = v.x;
            tr->SetPosition(p);
            return;
        }
        case Prop::LocalPositionX:
        case Prop::LocalPositionY:
        case Prop::LocalPositionZ: {
            Vector3 p = tr->LocalPosition();
            p[static_cast<int>(t.prop) - static_cast<int>(Prop::LocalPositionX)] = v.x;
            tr->SetLocalPosition(p);
            return;
        }
        case Prop::LocalScale: tr->SetLocalScale(Vector3(v)); return;
        case Prop::Rotation: tr->SetRotation(rotation()); return;
        case Prop::LocalRotation: tr->SetLocalRotation(rotation()); return;
    }
}

float TweenSystem::EaseOf(const TweenData& t, float f) const {
    return t.curve ? t.curve->Evaluate(f) : EvaluateEase(t.ease, f);
}

void TweenSystem::Capture(TweenData& t) {
    if (t.captured) return;
    t.captured = true;
    switch (t.kind) {
        case Kind::Value: {
            t.start = Get(t);
            if (t.relative) t.end = t.type == ValueType::Quaternion ? FromQuat(ToQuat(t.start) * ToQuat(t.end)) : t.start + t.end;
            t.change = t.end - t.start;
            break;
        }
        case Kind::Punch: t.start = t.end = Get(t); break;
        case Kind::Shake: {
            t.start = t.end = Get(t);
            auto rand01 = [this] { return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f); };
            auto randomUnit = [&] {
                float z = rand01() * 2 - 1, phi = rand01() * 2 * kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
                return Vector3(r * std::cos(phi), r * std::sin(phi), z);
            };
            int n = std::max(1, t.vibrato);
            Vector3 strength(t.param);
            Vector3 dir = randomUnit();
            t.points.clear();
            for (int i = 0; i < n; ++i) {
                if (i > 0) {
                    // Swing back the other way, turned by up to `randomness` degrees.
                    dir = -dir;
                    Vector3 axis = math::Normalize(math::Cross(dir, randomUnit()));
                    if (axis == Vector3(0)) axis = math::Normalize(math::Cross(dir, Vector3(0, 1, 0.5f)));
                    dir = math::Rotate(math::AngleAxis((rand01() * 2 - 1) * t.randomness, axis), dir);
                }
                float fade = t.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
                t.points.push_back(dir * strength * fade);
            }
            break;
        }
        case Kind::Path: {
            t.start = Get(t);
            Vector3 from(t.start);
            if (t.relative)
                for (auto& p : t.points) p += from;
            t.points.insert(t.points.begin(), from);
            t.spline.Build(t.points.data(), t.points.size(), t.path.resolution);
            t.end = Vector4(t.points.back(), 0);
            break;
        }
        case Kind::Sequence:
        case Kind::Interval: break;
    }
}

void TweenSystem::ApplyFrom(TweenData& t, const Vector4* value) {
    if (t.kind != Kind::Value) {
        Log::Error("Tween From: only value tweens (To, Move, Scale, Rotate...) can start from a value");
        return;
    }
    if (t.captured || t.started) {
        Log::Error("Tween From: the tween has already started");
        return;
    }
    Vector4 current = Get(t);
    if (deadHit_) {
        deadHit_ = false;
        return;
    }
    Vector4 from = value ? *value : t.end;
    if (t.relative) from = t.type == ValueType::Quaternion ? FromQuat(ToQuat(current) * ToQuat(from)) : current + from;
    t.start = from;
    t.end = current;
    t.change = t.end - t.start;
    t.captured = true;
    t.fromMode = true;
    Set(t, t.start);
    deadHit_ = false;
}

void TweenSystem::ApplyValue(TweenData& t, long long loop, double pos) {
    float frac = t.duration > 0 ? static_cast<float>(pos / t.duration) : 1.0f;
    frac = std::clamp(frac, 0.0f, 1.0f);
    if (t.loopType == LoopType::Yoyo && (loop & 1)) frac = 1 - frac;
    float e = EaseOf(t, frac);
    switch (t.kind) {
        case Kind::Value: {
            Vector4 v;
            if (frac >= 1) v = t.end;  // exact end value, whatever the ease
            else if (frac <= 0) v = t.start;
            else if (t.type == ValueType::Quaternion) v = FromQuat(math::SlerpUnclamped(ToQuat(t.start), ToQuat(t.end), e));
            else v = t.start * (1 - e) + t.end * e;
            if (t.loopType == LoopType::Incremental && loop > 0 && t.type != ValueType::Quaternion)
                v += t.change * static_cast<float>(loop);
            Set(t, v);
            return;
        }
        case Kind::Punch:
            Set(t, t.start + t.param * PunchOffset(std::clamp(e, 0.0f, 1.0f), t.vibrato, t.elasticity));
            return;
        case Kind::Shake: Set(t, t.start + Vector4(ShakeOffset(t.points, std::clamp(e, 0.0f, 1.0f)), 0)); return;
        case Kind::Path: {
            Vector3 p = frac >= 1 ? Vector3(t.end) : frac <= 0 ? Vector3(t.start) : t.spline.PointAt(e);
            Set(t, Vector4(p, 0));
            if (t.path.lookAhead >= 0 && !deadHit_) {
                float ahead = std::min(1.0f, e + t.path.lookAhead);
                Vector3 dir = t.spline.PointAt(ahead) - p;
                if (glm::length(dir) < 1e-5f) dir = p - t.spline.PointAt(std::max(0.0f, e - 0.01f));
                if (glm::length(dir) >= 1e-5f) {
                    Quaternion q = math::LookRotation(dir, t.path.up);
                    if (t.path.local) t.transform->SetLocalRotation(q);
                    else t.transform->SetRotation(q);
                }
            }
            return;
        }
        case Kind::Sequence:
        case Kind::Interval: return;
    }
}

// ---- time ----------------------------------------------------------------------------------

void TweenSystem::StartTween(TweenData& t, bool fire) {
    t.started = true;
    Capture(t);
    if (fire && t.onStart && !deadHit_) t.onStart();
}

bool TweenSystem::SetTime(TweenData& t, double newTime, bool fire) {
    const double d = t.duration;
    const double total = t.Total();
    newTime = std::clamp(newTime, 0.0, total);
    if (t.applied && newTime == t.time) return false;
    const double oldTime = t.time;
    t.time = newTime;
    t.applied = true;
    if (t.kind == Kind::Sequence) {
        AdvanceSequence(t, oldTime, newTime, fire);
    } else if (t.kind != Kind::Interval) {
        long long loop = 0;
        double pos = 0;
        if (d <= 0) {
            loop = std::max(0, t.loops - 1);
        } else if (newTime >= total) {
            loop = t.loops - 1;
            pos = d;
        } else {
            loop = static_cast<long long>(std::floor(newTime / d));
            pos = newTime - static_cast<double>(loop) * d;
        }
        ApplyValue(t, loop, pos);
    }
    if (t.killed || deadHit_) return false;

    int done;
    if (d <= 0) done = newTime >= total ? std::max(1, t.loops) : 0;
    else done = static_cast<int>(std::min(std::floor(newTime / d), t.loops < 0 ? 2e9 : static_cast<double>(t.loops)));
    if (fire && done - t.completedLoops > 64) t.completedLoops = done - 64;  // a huge step: report the last loops only
    if (fire)
        while (t.completedLoops < done) {
            ++t.completedLoops;
            if (t.onStepComplete) t.onStepComplete();
            if (t.killed) return false;
        }
    t.completedLoops = done;
    if (fire && t.onUpdate) {
        t.onUpdate();
        if (t.killed) return false;
    }
    const bool atEnd = newTime >= total;
    if (!atEnd) {
        t.completeFired = false;
        return false;
    }
    if (t.completeFired) return false;
    t.completeFired = true;
    if (fire && t.onComplete) t.onComplete();
    return true;
}

void TweenSystem::AdvanceSequence(TweenData& s, double oldTime, double newTime, bool fire) {
    if (newTime < oldTime) {
        // Jumping back: put every child back at its start, then replay silently to the new time.
        RewindSequence(s);
        s.seqLoop = 0;
        s.seqPos = 0;
        s.seqInclusive = true;
        fire = false;
    }
    const double d = s.duration;
    if (d <= 0) {
        SequenceSpan(s, 0, 0, 0, fire);
        return;
    }
    while (true) {
        const double loopStart = static_cast<double>(s.seqLoop) * d;
        double p1 = std::min(newTime - loopStart, d);
        if (p1 < s.seqPos) p1 = s.seqPos;
        SequenceSpan(s, s.seqLoop, s.seqPos, p1, fire);
        s.seqPos = p1;
        if (s.killed || deadHit_) return;
        if (newTime - loopStart <= d) break;
        if (s.loops >= 0 && s.seqLoop + 1 >= s.loops) break;
        // A frame spanning a great many loops skips the hidden ones (same parity, so a yoyo keeps its
        // direction) instead of replaying each.
        const long long target = static_cast<long long>(std::floor(newTime / d));
        if (target - s.seqLoop > 64) {
            long long skip = target - 2;
            if ((skip - s.seqLoop) & 1) --skip;
            s.seqLoop = skip;
        }
        ++s.seqLoop;
        s.seqPos = 0;
        s.seqInclusive = true;
        if (s.loopType != LoopType::Yoyo) RewindSequence(s);
        if (s.killed || deadHit_) return;
    }
}

void TweenSystem::SequenceSpan(TweenData& s, long long loop, double p0, double p1, bool fire) {
    const double d = s.duration;
    const bool back = s.loopType == LoopType::Yoyo && (loop & 1);
    double q0 = back ? d - p0 : p0;
    double q1 = back ? d - p1 : p1;
    if (d > 0 && (s.curve || s.ease != Ease::Linear)) {
        q0 = EaseOf(s, static_cast<float>(q0 / d)) * d;
        q1 = EaseOf(s, static_cast<float>(q1 / d)) * d;
    }
    const bool inclusive = s.seqInclusive;
    if (fire || p1 > p0) s.seqInclusive = false;
    if (q1 >= q0) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& it = s.items[i];
            if (it.child == kNoSlot) {
                if (fire && !back && it.callback && (inclusive ? it.start >= q0 : it.start > q0) && it.start <= q1) {
                    it.callback();
                    if (s.killed) return;
                }
                continue;
            }
            TweenData& c = Slot(it.child);
            if (q1 < it.start && !c.started) continue;
            SetChildTime(c, std::clamp(q1 - it.start, 0.0, it.span), fire);
            if (s.killed || deadHit_) return;
        }
    } else {
        for (size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& it = s.items[i];
            if (it.child == kNoSlot) continue;
            TweenData& c = Slot(it.child);
            if (!c.started) continue;
            SetChildTime(c, std::clamp(q1 - it.start, 0.0, it.span), false);
            if (s.killed || deadHit_) return;
        }
    }
}

void TweenSystem::RewindSequence(TweenData& s) {
    for (size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& it = s.items[i];
        if (it.child == kNoSlot) continue;
        TweenData& c = Slot(it.child);
        if (c.started) SetChildTime(c, 0, false);
        if (deadHit_) return;
    }
}

void TweenSystem::SetChildTime(TweenData& c, double local, bool fire) {
    if (!c.started) {
        if (local < c.delay) return;
        StartTween(c, fire);
        if (deadHit_) return;
    }
    SetTime(c, std::max(0.0, local - c.delay), fire);
}

void TweenSystem::FinishIfDone(TweenData& t) {
    if (t.killed || t.time < t.Total()) return;
    if (t.autoKill) KillImpl(t, true);
    else t.playing = false;
}

void TweenSystem::Step(TweenData& t, double dt) {
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        dt = t.delayElapsed - t.delay;
        t.delayElapsed = t.delay;
    }
    if (!t.started) {
        StartTween(t, true);
        if (t.killed || deadHit_) return;
    }
    SetTime(t, t.time + dt, true);
    if (!deadHit_) FinishIfDone(t);
}

void TweenSystem::OnLateUpdate() {
    if (!world_) return;
    const TimeState& time = world_->GetTime();
    Advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    BusyScope scope(*this);
    if (!pending_.empty()) {
        active_.insert(active_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    const size_t n = active_.size();  // tweens made from callbacks wait for the next advance
    for (size_t i = 0; i < n; ++i) {
        TweenData& t = Slot(active_[i]);
        if (t.killed || t.nested) continue;
        if (TargetDead(t)) {
            KillImpl(t, false);
            continue;
        }
        if (!t.playing) continue;
        Step(t, t.ignoreTimeScale ? unscaledDt : scaledDt);
        if (deadHit_) {
            deadHit_ = false;
            KillImpl(t, false);
        }
    }
}

// ---- handle operations ---------------------------------------------------------------------

void TweenSystem::KillImpl(TweenData& t, bool fireOnKill) {
    if (t.killed) return;
    t.killed = true;
    t.playing = false;
    ++t.generation;
    graveyard_.push_back(IndexOf(t));
    needsSweep_ = true;
    if (fireOnKill && t.onKill) t.onKill();
    if (busy_ == 0) Sweep();
}

void TweenSystem::Play(TweenData& t) {
    if (t.nested) return;
    if (!t.started || t.time < t.Total()) t.playing = true;
}

void TweenSystem::Restart(TweenData& t) {
    if (t.nested) return;
    BusyScope scope(*this);
    t.delayElapsed = 0;
    t.playing = true;
    if (t.started) SetTime(t, 0, false);
    t.completedLoops = 0;
    t.completeFired = false;
    if (deadHit_) {
        deadHit_ = false;
        KillImpl(t, false);
    }
}

void TweenSystem::Complete(TweenData& t) {
    if (t.nested) {
        Log::Error("Tween Complete: the tween belongs to a sequence; complete the sequence instead");
        return;
    }
    BusyScope scope(*this);
    t.delayElapsed = t.delay;
    if (!t.started) StartTween(t, true);
    if (!t.killed && !deadHit_) {
        if (t.loops < 0) t.loops = t.completedLoops + 1;  // endless: finish the loop in progress
        SetTime(t, t.Total(), true);
    }
    if (deadHit_) {
        deadHit_ = false;
        KillImpl(t, false);
        return;
    }
    FinishIfDone(t);
}

void TweenSystem::Kill(TweenData& t, bool complete) {
    if (t.nested) {
        Log::Error("Tween Kill: the tween belongs to a sequence; kill the sequence instead");
        return;
    }
    BusyScope scope(*this);
    if (complete && !t.killed) Complete(t);
    KillImpl(t, true);
}

void TweenSystem::Goto(TweenData& t, double time, bool andPlay) {
    if (t.nested) return;
    BusyScope scope(*this);
    t.delayElapsed = t.delay;
    if (!t.started) StartTween(t, false);
    bool ended = !deadHit_ && SetTime(t, time, false);
    if (deadHit_) {
        deadHit_ = false;
        KillImpl(t, false);
        return;
    }
    if (ended && t.onComplete) t.onComplete();
    if (t.killed) return;
    t.playing = andPlay;
    FinishIfDone(t);
}

bool TweenSystem::AddToSequence(TweenData& seq, const Tween& handle, double at, bool join) {
    TweenData* child = Resolve(handle);
    if (seq.kind != Kind::Sequence || seq.started) {
        Log::Error("Sequence: items can only be added to a sequence before it starts");
        return false;
    }
    if (!child || child == &seq || child->nested || child->started) {
        Log::Error("Sequence: the tween to add is dead, already started, already in a sequence or the sequence itself");
        return false;
    }
    if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence go on
    child->nested = true;
    needsSweep_ = true;  // leaves the top-level lists
    if (busy_ == 0) Sweep();
    SequenceItem item;
    item.start = join ? seq.lastStart : at;
    item.span = child->delay + child->Total();
    item.child = child->index;
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                [](double s, const SequenceItem& it) { return s < it.start; });
    seq.lastStart = item.start;
    seq.duration = std::max(seq.duration, item.start + item.span);
    seq.items.insert(pos, std::move(item));
    return true;
}

void TweenSystem::AddCallback(TweenData& seq, double at, std::function<void()> fn) {
    if (seq.kind != Kind::Sequence || seq.started) {
        Log::Error("Sequence: callbacks can only be added to a sequence before it starts");
        return;
    }
    SequenceItem item;
    item.start = std::max(0.0, at);
    item.callback = std::move(fn);
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                [](double s, const SequenceItem& it) { return s < it.start; });
    seq.duration = std::max(seq.duration, item.start);
    seq.items.insert(pos, std::move(item));
}

void TweenSystem::PrependInterval(TweenData& seq, double seconds) {
    if (seq.kind != Kind::Sequence || seq.started || seconds <= 0) return;
    for (auto& it : seq.items) it.start += seconds;
    seq.duration += seconds;
    seq.lastStart += seconds;
}

}  // namespace engine
