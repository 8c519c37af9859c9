#pragma once
// Particle emitter model: the main settings, emission over time, a cone shape, and size/colour over
// lifetime as two keys. Particles live in a buffer sized once to maxParticles (no allocation per frame);
// the window back end draws them as billboards, in world space or in this object's space.
// Scene values: {"duration": 5, "loop": true, "startDelay": 0, "startLifetime": 5 | [min, max],
//   "startSpeed": 5 | [min, max], "startSize": 1 | [min, max], "startColor": [r,g,b,a], "rateOverTime": 10,
//   "maxParticles": 1000, "simulationSpace": "Local"|"World", "playOnAwake": true, "gravityModifier": 0,
//   "shapeAngle": 25, "shapeRadius": 1, "sizeOverLifetime": [startScale, endScale],
//   "colorOverLifetime": [[r,g,b,a], [r,g,b,a]], "seed": 1}
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;  // current, after size over lifetime
    Color startColor;
    Color color;     // current, after colour over lifetime
};

struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as one number
    MinMax(float a, float b) : min(a), max(b) {}
};

class ParticleSystem : public Component {
    MAROVA_COMPONENT(ParticleSystem)
public:
    // Main settings.
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    // Emission and shape (a cone along the object's +z).
    float rateOverTime = 10;
    float shapeAngle = 25;  // degrees from the axis
    float shapeRadius = 1;
    // Over lifetime (linear between the two keys).
    bool sizeOverLifetime = false;
    float sizeStart = 1, sizeEnd = 1;  // multipliers of the start size
    bool colorOverLifetime = false;
    Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 1};  // multipliers of the start colour

    // The particle buffer is sized to this on first use (so idle systems cost no memory).
    int maxParticles = 1000;
    void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    // Children's systems follow when withChildren (inactive ones too, as they may be shown later).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now (also while stopped).
    void Emit(int count);

    // Playing from Play until it stops emitting and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current cycle of duration (after the start delay).
    float Time() const { return time_; }
    int ParticleCount() const { return count_; }
    const Particle* Particles() const { return buffer_.data(); }

    // Advances the simulation by dt seconds (Update does it with scaled time).
    void Simulate(float dt);
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Read(const json::Value& v, LoadContext& ctx) override;

private:
    template <class Fn> void ForSelfAndChildren(bool withChildren, Fn&& fn);
    float Random01();
    float Range(const MinMax& m) { return m.min + (m.max - m.min) * Random01(); }
    void SpawnOne();
    void EnsureBuffer();

    std::vector<Particle> buffer_;  // first count_ are alive
    std::vector<ParticleSystem*> scratch_;
    int count_ = 0;
    float time_ = 0;        // within the cycle
    float delayLeft_ = 0;
    float emitAccumulator_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    std::uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace engine
