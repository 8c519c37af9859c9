// One frame of the running game on the shipped world: the start area open, every tile of the
// first sea already opened in the save (so its parts are revealed: nodes, buildings, monsters),
// and the four other seas placed by the level controller in the background. Reports the frame
// time and the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/runner/AllocCounter.h"
#include "app/runner/GameHost.h"
#include "app/runner/ScriptInputs.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/common/OpenedTilesSave.h"

namespace {
namespace fs = std::filesystem;

fs::path AssetFolder() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "assets";
}

// Every guid of the sea's map file, opened in the save.
bool OpenWholeSea(const fs::path& assets, const fs::path& save, const std::string& region) {
    std::ifstream in(assets / "Packaged" / ("HexMap" + region + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    engine::json::Document doc;
    if (!engine::json::Parse(ss.str(), doc) || !doc.IsObject()) return false;
    std::vector<std::string> guids;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) guids.emplace_back(it->name.GetString());
    return marova::test::WriteOpenedTiles(save, guids);
}

void BM_WorldFrame(benchmark::State& state) {
    const fs::path assets = AssetFolder();
    const fs::path save = fs::temp_directory_path() / ("marova-bench-world-" + std::to_string(::getpid()));
    fs::remove_all(save);
    if (!OpenWholeSea(assets, save, "ShallowSea")) {
        state.SkipWithError("cannot write the save (is the generated world in the asset folder?)");
        return;
    }
    {
        engine::World world;
        std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = assets.string();
        o.saveDir = save.string();
        o.lang = "English";
        std::string error;
        if (!host->Boot(o, world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 120 && !host->StartFormOpen(); ++i) world.Frame(1 / 60.f);
        if (!marova::app::ClickFormObject(world, "UIStartForm/startBtn", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Five regions at 1.5 s each, the reveals a frame later, then a warm-up.
        for (int i = 0; i < 12 * 60; ++i) world.Frame(1 / 60.f);
        std::uint64_t allocs = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            const std::uint64_t before = marova::app::AllocationCount();
            world.Frame(1 / 60.f);
            allocs += marova::app::AllocationCount() - before;
            ++frames;
        }
        state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
        if (auto groups = host->EntitiesPerGroup()) {
            int total = 0;
            for (auto& [name, n] : *groups) total += n;
            state.counters["entities"] = total;
        }
        host->Shutdown();
    }
    fs::remove_all(save);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3)->ReportAggregatesOnly(true);
}  // namespace
