#pragma once
// The economy's wall clock (Unix seconds, UTC). It reads the system clock unless a run fixed it with
// SetFixed; a fixed clock then advances with unscaled game time and by explicit jumps, so a test can
// play "eight hours offline" in a few frames.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Whole seconds since 1970-01-01 00:00 UTC (fraction dropped).
    static std::int64_t UnixNow();
    static double UnixNowPrecise();
    static void SetFixed(double unixSeconds);
    static void UseSystem();
    static bool IsFixed();
    // Called once per frame by the loop with the unscaled frame time (no effect on the system clock).
    static void Tick(double unscaledSeconds);
    static void Advance(double seconds);
};

}  // namespace engine
