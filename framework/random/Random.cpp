/*
 * Expands a seed into four state words and derives all results from NextU64. Integers are reduced
 * by UniformBelow, floating-point values are scaled from the high bits, and the Random functions
 * forward to one shared source. Drawing changes the state without a lock.
 */
#include "framework/random/Random.h"

#include <chrono>
#include <limits>

namespace framework {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    // Advances the caller's counter, so successive calls give different words.
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63; a shift by 64 would be undefined.
inline std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomSource::SetSeed(std::uint64_t seed) {
    // Mixing matters even for seed 0: a state of four zero words would produce zeros forever.
    std::uint64_t x = seed;
    for (auto& s : s_) s = SplitMix64(x);
}

std::uint64_t RandomSource::NextU64() {
    // Taken from the old state, before the update below.
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// Lemire's multiply-and-reject: unbiased, no modulo.
std::uint64_t RandomSource::UniformBelow(std::uint64_t bound) {
    std::uint64_t x = NextU64();
    unsigned __int128 m = (unsigned __int128)x * bound;
    std::uint64_t low = std::uint64_t(m);
    if (low < bound) {
        // This is 2^64 mod bound through unsigned wrap-around: 6 for bound 10. Redrawing while low
        // is 0 to 5 leaves each result equally many inputs.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            x = NextU64();
            m = (unsigned __int128)x * bound;
            low = std::uint64_t(m);
        }
    }
    return std::uint64_t(m >> 64);
}

int RandomSource::Next() {
    return int(UniformBelow(std::uint64_t(std::numeric_limits<int>::max())));
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because the span from the lowest to the highest int does not fit an int.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(UniformBelow(span)));
}

float RandomSource::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    double u = double(NextU64() >> 40) / double((1u << 24) - 1);
    return float(double(min) + (double(max) - double(min)) * u);
}

double RandomSource::NextDouble() {
    // Keeps the top 53 bits and scales by 2^-53, so the largest result is 1 - 2^-53.
    return double(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

RandomSource& Random::Shared() {
    static RandomSource source(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return source;
}

void Random::SetSeed(std::uint64_t seed) {
    Shared().SetSeed(seed);
}
int Random::Next() {
    return Shared().Next();
}
int Random::Range(int min, int maxExclusive) {
    return Shared().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
double Random::NextDouble() {
    return Shared().NextDouble();
}

}  // namespace framework
