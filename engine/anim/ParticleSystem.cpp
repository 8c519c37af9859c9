/*
 * Simulates particles on the CPU in one preallocated buffer whose first count_ slots are the live
 * ones. Play starts emission and Update feeds frame time to Simulate, which ages and moves the
 * living before spawning new ones; Emit spawns directly without starting emission. Three flags
 * steer this: emitting_ means new particles are still due, playing_ means there is anything left
 * to simulate, and paused_ freezes both. Stopping emission therefore lets live particles finish
 * before playing_ drops.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// t is not clamped; Simulate passes an age fraction below 1.
Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Accepts one number or a pair, so 2 gives a single-value range and [1, 3] gives 1 to 3. A missing
// or differently shaped value returns def without a message.
MinMax ReadMinMax(const json::Value& v, const char* name, MinMax def) {
    const json::Value* m = json::Member(v, name);
    if (!m) return def;
    if (m->IsNumber()) return MinMax(m->GetFloat());
    if (m->IsArray() && m->Size() == 2 && (*m)[0].IsNumber() && (*m)[1].IsNumber())
        return MinMax((*m)[0].GetFloat(), (*m)[1].GetFloat());
    return def;
}
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren || !GetGameObject()) {
        fn(*this);
        return;
    }
    // The handlers never touch the hierarchy, so one walk into a reused list is safe.
    scratch_.clear();
    GetGameObject()->GetComponentsInChildren<ParticleSystem>(scratch_, true);
    for (ParticleSystem* ps : scratch_) fn(*ps);
}

// Sizes the buffer to maxParticles and keeps count_ within it. Shrinking drops the live particles
// in the highest slots. Play, Emit and Simulate call it, so a changed maxParticles takes effect
// there.
void ParticleSystem::EnsureBuffer() {
    const size_t want = static_cast<size_t>(std::max(0, maxParticles));
    if (buffer_.size() != want) {
        buffer_.resize(want);
        count_ = std::min(count_, static_cast<int>(want));
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A paused system resumes where it was, keeping its time and delay. The return leaves only
        // this lambda call, so the other systems in the walk are still handled.
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        // Playing an already emitting system does not restart it. After a plain Stop, emission
        // restarts from zero while surviving particles stay.
        if (ps.emitting_) return;
        ps.EnsureBuffer();
        ps.time_ = 0;
        ps.delayLeft_ = ps.startDelay;
        ps.emitAccumulator_ = 0;
        ps.emitting_ = true;
        ps.playing_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.count_ = 0;
        // With particles left, playing_ stays true so Simulate can age them out and clear the flag
        // itself.
        ps.playing_ = ps.count_ > 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.playing_) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.count_ = 0;
        // An emitting system stays in play, since it will refill the buffer.
        if (!ps.emitting_) ps.playing_ = false;
    });
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and repeatable for a given seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and
    // never reaches 1. The generator's state must not be zero, because the shifts would keep it at
    // zero.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

// A full buffer drops the request silently. The random draws happen in a fixed sequence, so
// reordering them changes what a given seed produces.
void ParticleSystem::SpawnOne() {
    if (count_ >= static_cast<int>(buffer_.size())) return;
    Particle& p = buffer_[static_cast<size_t>(count_++)];
    // A point on the cone's base disc; the direction opens outward with the distance from the axis.
    float a = Random01() * 6.2831853f;
    // The square root spreads points evenly over the disc's area: a draw of 0.25 gives radius 0.5,
    // and that inner circle holds a quarter of the area.
    float r = std::sqrt(Random01());
    float dx = std::cos(a) * r, dy = std::sin(a) * r;
    // The clamp keeps the tangent finite near 90 degrees. At 45 degrees spread is 1, so a rim
    // particle leaves 45 degrees off the axis and a central one goes straight along +Z.
    float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * math::Deg2Rad);
    Vector3 localPos(dx * shapeRadius, dy * shapeRadius, 0);
    Vector3 localDir = math::Normalize(Vector3(dx * spread, dy * spread, 1));
    float speed = Range(startSpeed);
    Transform* t = GetTransform();
    // World particles are converted once, at birth, so later movement of the transform does not
    // carry them along.
    if (simulationSpace == ParticleSimulationSpace::World && t) {
        p.position = t->TransformPoint(localPos);
        p.velocity = t->TransformDirection(localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    p.age = 0;
    // The floor keeps the age / lifetime division in Simulate valid.
    p.lifetime = std::max(0.001f, Range(startLifetime));
    p.startSize = Range(startSize);
    p.size = sizeOverLifetime ? p.startSize * sizeStart : p.startSize;
    // The unfaded colour is kept because Simulate multiplies from it each step; fading p.color in
    // place would compound.
    p.startColor = startColor;
    p.color = colorOverLifetime ? Mul(startColor, colorStart) : startColor;
}

void ParticleSystem::Emit(int n) {
    EnsureBuffer();
    for (int i = 0; i < n; ++i) SpawnOne();
    if (count_ > 0) playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || paused_ || dt <= 0) return;
    // Age and move the living; the dead are swapped out so the live ones stay packed at the front.
    Vector3 gravity(0);
    if (gravityModifier != 0) {
        gravity = Vector3(0, -9.81f * gravityModifier, 0);
        // Local particles hold local velocities, so world-down gravity is rotated into the same
        // space.
        if (simulationSpace == ParticleSimulationSpace::Local && GetTransform())
            gravity = GetTransform()->InverseTransformDirection(gravity);
    }
    for (int i = 0; i < count_;) {
        Particle& p = buffer_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so the moved one is still
            // processed in this step.
            p = buffer_[static_cast<size_t>(--count_)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float k = p.age / p.lifetime;
        if (sizeOverLifetime) p.size = p.startSize * (sizeStart + (sizeEnd - sizeStart) * k);
        if (colorOverLifetime) p.color = Mul(p.startColor, LerpColor(colorStart, colorEnd, k));
        ++i;
    }
    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // Time beyond the delay is spent emitting: with 0.3 s left and a step of 0.5 s, 0.2 s
            // remains for emission.
            step = delayLeft_ < 0 ? -delayLeft_ : 0;
            if (delayLeft_ < 0) delayLeft_ = 0;
        }
        // The minimum cycle guarantees progress in the loop below, which handles at most 64
        // segments per call.
        const float cycle = std::max(duration, 0.01f);
        // Walk the step across cycle ends so a non-looping system stops exactly at its duration.
        for (int guard = 0; step > 0 && guard < 64; ++guard) {
            // With duration 1, time_ 0.9 and a step of 0.25, the first segment is 0.1. A looping
            // system then wraps and emits for the other 0.15; a non-looping one stops.
            float seg = std::min(step, cycle - time_);
            emitAccumulator_ += rateOverTime * seg;
            time_ += seg;
            step -= seg;
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0;
                } else {
                    time_ = cycle;
                    emitting_ = false;
                    break;
                }
            }
        }
        EnsureBuffer();
        int n = static_cast<int>(emitAccumulator_);
        // The fraction carries over: a rate of 10 at 0.016 s adds 0.16 per step, so the seventh
        // step reaches 1.12, spawns one and keeps 0.12.
        emitAccumulator_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) SpawnOne();
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Update() { Simulate(engine::Time::DeltaTime()); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

// Current values serve as defaults for most keys, so absent ones leave those settings alone.
void ParticleSystem::Read(const json::Value& v, LoadContext& ctx) {
    duration = json::GetFloat(v, "duration", duration);
    loop = json::GetBool(v, "loop", loop);
    startDelay = json::GetFloat(v, "startDelay", startDelay);
    startLifetime = ReadMinMax(v, "startLifetime", startLifetime);
    startSpeed = ReadMinMax(v, "startSpeed", startSpeed);
    startSize = ReadMinMax(v, "startSize", startSize);
    startColor = json::GetColor(v, "startColor", startColor);
    gravityModifier = json::GetFloat(v, "gravityModifier", gravityModifier);
    rateOverTime = json::GetFloat(v, "rateOverTime", rateOverTime);
    maxParticles = json::GetInt(v, "maxParticles", maxParticles);
    playOnAwake = json::GetBool(v, "playOnAwake", playOnAwake);
    shapeAngle = json::GetFloat(v, "shapeAngle", shapeAngle);
    shapeRadius = json::GetFloat(v, "shapeRadius", shapeRadius);
    if (auto seed = json::GetInt(v, "seed", 0)) SetSeed(static_cast<std::uint32_t>(seed));
    std::string space = json::GetString(v, "simulationSpace", "Local");
    if (space == "World") simulationSpace = ParticleSimulationSpace::World;
    else if (space == "Local") simulationSpace = ParticleSimulationSpace::Local;
    else Log::Error(ctx.SourceName() + ": ParticleSystem: 'simulationSpace' must be Local or World, not '" + space + "'");
    if (const json::Value* s = json::Member(v, "sizeOverLifetime"); s && s->IsArray() && s->Size() == 2 && (*s)[0].IsNumber() && (*s)[1].IsNumber()) {
        sizeOverLifetime = true;
        sizeStart = (*s)[0].GetFloat();
        sizeEnd = (*s)[1].GetFloat();
    }
    if (const json::Value* c = json::Member(v, "colorOverLifetime"); c && c->IsArray() && c->Size() == 2) {
        // Two colour keys, each [r,g,b,a] or {"r",...}: read them through a small wrapper object.
        json::Document tmp;
        tmp.SetObject();
        // The values are copied with tmp's allocator because AddMember takes them over, while v
        // itself is const.
        json::Value a((*c)[0], tmp.GetAllocator()), b((*c)[1], tmp.GetAllocator());
        tmp.AddMember("a", a, tmp.GetAllocator());
        tmp.AddMember("b", b, tmp.GetAllocator());
        colorOverLifetime = true;
        colorStart = json::GetColor(tmp, "a", colorStart);
        colorEnd = json::GetColor(tmp, "b", colorEnd);
    }
    if (maxParticles < 0) {
        Log::Error(ctx.SourceName() + ": ParticleSystem: 'maxParticles' must not be negative");
        maxParticles = 0;
    }
}

}  // namespace engine
