// One main for every benchmark in this program.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
