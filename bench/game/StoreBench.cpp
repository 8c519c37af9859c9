// Cost of the saves on the hot path: a tile that is being paid for saves the whole map progress
// ten times a second (300 tiles recorded here, more than a finished game holds), and every
// gathered or spent material rewrites the bag.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "framework/settings/SettingsSystem.h"
#include "game/shell/GameEntry.h"
#include "game/progress/PlayerMaterial.h"
#include "game/world/MapHexDataComponent.h"

namespace {

// Times two saves that follow a tiny change to a large store: the map progress and the material
// bag. StoreSetup supplies a world with settings in a temporary folder, a Launcher object and an
// initialised GameEntry. Each benchmark adds its own component to the launcher, fills it before
// the timing starts and then changes a single amount per iteration.
struct StoreSetup {
    std::filesystem::path folder;
    engine::World world;
    engine::GameObject* launcher = nullptr;
    StoreSetup() {
        folder = std::filesystem::temp_directory_path() / ("marova_bench_store_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        world.MakeCurrent();
        framework::InstallSettings(world, folder.string());
        launcher = world.CreateGameObject("Launcher");
        // Comes after the world is made current and the settings are installed, so that
        // GameEntry::Setting can refer to them.
        Marova::GameEntry::InitBuiltinComponents();
    }
    ~StoreSetup() {
        // Removes the launcher's components while the settings still exist; the world, being a
        // member, is destroyed only after this body.
        world.DestroyImmediate(launcher);
        std::filesystem::remove_all(folder);
    }
};

void BM_SaveMapProgress300Tiles(benchmark::State& state) {
    StoreSetup setup;
    auto* map = setup.launcher->AddComponent<Marova::MapHexDataComponent>();
    map->InitData();
    const char* regions[] = {"ShallowSea", "DeepSea", "StormSea", "BloodSea", "ColdSea", "VolcanoSea"};
    Marova::MapHexItemPtr paying;
    for (int i = 0; i < 300; ++i) {
        auto tile = std::make_shared<Marova::MapHexItem>();
        // i % 6 picks the region and i / 6 the number within it, 50 tiles each: i = 13 is
        // DeepSea_2.
        tile->MapGuid = std::string(regions[i % 6]) + "_" + std::to_string(i / 6);
        // Only the last tile, i = 299, stays locked. It is also the one left in paying after the
        // loop.
        tile->unlocked = i < 299;
        tile->progressDict[Marova::MapHexDataComponent::GetHexMatKey(Marova::EnumMaterial::Coral)] = 120;
        tile->progressDict[Marova::MapHexDataComponent::GetHexMatKey(Marova::EnumMaterial::Wood)] = 80;
        tile->progressDict[Marova::MapHexDataComponent::GetHexMatKey(Marova::EnumMaterial::Stone)] = 45;
        tile->unlockedPreHex.push_back(std::string(regions[i % 6]) + "_" + std::to_string(i / 6 + 1));
        map->SaveMapProgress(tile);
        paying = tile;
    }
    const std::string coral = Marova::MapHexDataComponent::GetHexMatKey(Marova::EnumMaterial::Coral);
    for (auto _ : state) {
        // One more Coral makes each saved state differ from the one before.
        ++paying->progressDict[coral];
        map->SaveMapProgress(paying);
    }
    state.counters["bytes"] = double(Marova::GameEntry::Setting->GetObject("marova.hex.progress").size());
}
BENCHMARK(BM_SaveMapProgress300Tiles)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One gathered unit in a full bag: every material the game has, one stack each.
void BM_BagChange(benchmark::State& state) {
    StoreSetup setup;
    auto* bag = setup.launcher->AddComponent<Marova::PlayerMaterial>();
    bag->initMaterial();
    // Skips the entry with value 0. Coral gets its 1000 here too, so the timed calls raise an
    // existing amount.
    for (const Marova::EnumEntry& e : Marova::EnumEntries<Marova::EnumMaterial>())
        if (e.value != 0) bag->AddMaterial(static_cast<Marova::EnumMaterial>(e.value), 1000);
    for (auto _ : state) bag->AddMaterial(Marova::EnumMaterial::Coral, 1);
    state.counters["stacks"] = double(bag->Materials().size());
}
BENCHMARK(BM_BagChange)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
