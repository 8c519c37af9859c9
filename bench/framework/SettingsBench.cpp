// Flush cost of the settings store: 12 changed keys of about 5 KB each (60 KB), the size of a
// save after a busy stretch of play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/settings/SettingsStore.h"

namespace {

// Times SettingsStore::Save alone, on a store in a temporary folder named after the process id.
// Twelve values are built once; in each iteration, with the timer paused, a changed copy of every
// value is set, so Save has all twelve to write.
void BM_SettingsFlush12Keys60KB(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("marova-settings-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    framework::SettingsStore store;
    if (!store.Open(dir.string())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    constexpr int kKeys = 12;
    constexpr size_t kBytes = 60 * 1024 / kKeys;
    std::vector<std::string> keys, values;
    for (int k = 0; k < kKeys; ++k) {
        keys.push_back("Bench.Record" + std::to_string(k));
        std::string v = "{\"items\":[";
        while (v.size() < kBytes - 2) v += "{\"id\":1001,\"n\":12345},";
        // The loop overshoots to 5136 characters. Cutting to 5118 leaves room for the two closing
        // ones, so each value is exactly 5120 bytes.
        v.resize(kBytes - 2);
        v += "]}";
        values.push_back(std::move(v));
    }
    long round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < kKeys; ++k) {
            std::string v = values[size_t(k)];
            // Characters 10 and 11 take the units and tens digits of the round: round 123 writes
            // '3', then '2'.
            v[10] = char('0' + round % 10);  // every key really changes
            v[11] = char('0' + (round / 10) % 10);
            store.SetObject(keys[size_t(k)], std::move(v));
        }
        state.ResumeTiming();
        if (!store.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * kKeys * long(kBytes));
    store.Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsFlush12Keys60KB)->Unit(benchmark::kMicrosecond);

}  // namespace
