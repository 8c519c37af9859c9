#pragma once
// Frame time of the current world. Scaled time drives waits, tweens and animations; the fixed step
// is 0.02 s of scaled time. Inside a fixed step DeltaTime() answers the fixed step, as scripts expect.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();       // scaled seconds since the world started
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float s);
    static std::int64_t FrameCount();
    static TimeState& State();  // of the current world
};

}  // namespace engine
