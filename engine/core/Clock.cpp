/*
 * Serves Unix time from one of two sources picked by g_fixed: a held value that Tick and Advance
 * move, or the system clock plus the jumps Advance has summed.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
bool g_fixed = false;
double g_now = 0;
double g_offset = 0;  // jumps applied to the system clock
}  // namespace

double Clock::UnixNowPrecise() {
    if (g_fixed) return g_now;
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count() + g_offset;
}
// Floor rounds down before 1970 too: -0.5 gives -1, where a plain cast would give 0.
std::int64_t Clock::UnixNow() { return static_cast<std::int64_t>(std::floor(UnixNowPrecise())); }
void Clock::SetFixed(double unixSeconds) {
    g_fixed = true;
    g_now = unixSeconds;
}
void Clock::UseSystem() {
    g_fixed = false;
    g_offset = 0;
}
bool Clock::IsFixed() { return g_fixed; }
void Clock::Tick(double s) {
    if (g_fixed) g_now += s;
}
void Clock::Advance(double s) {
    if (g_fixed)
        g_now += s;
    else
        g_offset += s;
}

}  // namespace engine
