/*
 * Forwards each query to the current world's TimeState, so answers change with the world, and a
 * world must be current when these are called.
 */
#include "engine/core/Time.h"

#include "engine/scene/World.h"

namespace engine {

TimeState& Time::State() { return World::Current()->GetTime(); }
float Time::DeltaTime() {
    auto& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTimeSinceStart() { return State().unscaledTime; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales are clamped: -1 is stored as 0.
void Time::SetTimeScale(float s) { State().timeScale = s < 0 ? 0 : s; }
std::int64_t Time::FrameCount() { return State().frameCount; }

}  // namespace engine
