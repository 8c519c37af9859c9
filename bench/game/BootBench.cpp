// Headless boot of the real binary, process start to the start form open (the report's boot_ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"

namespace {
namespace fs = std::filesystem;

// Runs the marova binary found beside the benchmark's own executable, lets it write a JSON report
// and uses the boot_ms in it as the iteration's time. Starting the shell, clearing the folder and
// parsing the report stay out of the result, because the timing is manual.
fs::path RunnerBinary() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "marova";
}

void BM_BootToStartForm(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "marova-bench-boot";
    for (auto _ : state) {
        // A report left by an earlier run could otherwise be read as this one's.
        fs::remove_all(dir);
        std::string cmd = RunnerBinary().string() + " --headless --frames 60 --save-dir " + (dir / "save").string() +
                          " --report " + (dir / "r.json").string() + " 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the runner failed");
            return;
        }
        std::ifstream in(dir / "r.json");
        std::stringstream ss;
        ss << in.rdbuf();
        engine::json::Document doc;
        if (!engine::json::Parse(ss.str(), doc) || !doc["boot_ms"].IsNumber()) {
            state.SkipWithError("the start form never opened");
            return;
        }
        // Manual time is given in seconds: a boot_ms of 850 becomes 0.85.
        state.SetIterationTime(doc["boot_ms"].GetDouble() / 1000.0);
    }
}
BENCHMARK(BM_BootToStartForm)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
}  // namespace
