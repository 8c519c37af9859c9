#pragma once
// Counts heap allocations of the whole process (the runner's report and the benchmarks read it).
#include <cstdint>

namespace marova::app {
std::uint64_t AllocationCount();
}
