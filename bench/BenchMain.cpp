// The one entry point of the benchmark program; each benchmark file only registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
