#pragma once
// Seedable random numbers with a fixed algorithm (xoshiro256**, seeded through SplitMix64), so a
// seed gives the same sequence on every platform and library version.
#include <cstdint>

namespace framework {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { SetSeed(seed); }
    void SetSeed(std::uint64_t seed);

    std::uint64_t NextU64();
    // [0, 2^31 - 1)
    int Next();
    // [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max], both ends reachable.
    float Range(float min, float max);
    // [0, 1)
    double NextDouble();

private:
    std::uint64_t UniformBelow(std::uint64_t bound);
    std::uint64_t s_[4];
};

// The shared source the whole game draws from. Seeded from the clock until SetSeed is called.
class Random {
public:
    static void SetSeed(std::uint64_t seed);
    static int Next();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static double NextDouble();
    static RandomSource& Shared();
};

}  // namespace framework
