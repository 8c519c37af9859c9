// The dispatcher's per-frame tick in a grown game: 5 cities, 20 lanes, 300 resource nodes and 5
// running exchange orders (one per city product). A frame whose count is a multiple of 30, 300, 65
// and 61 runs all four economy ticks; most frames run none and must cost nothing, allocations
// included. The delivering variant moves the clock 6 s per frame, so every order delivers a unit
// and every lane produces: the stores then save and flush, which is the real cost of such a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runner/AllocCounter.h"
#include "engine/EngineModules.h"
#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "framework/FrameworkModule.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsSystem.h"
#include "game/GameModule.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/data/DataTableExtension.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"

namespace {

using namespace Marova;

// Opens five cities with their lanes, nodes and orders, then times one PlayerActionComponent::Tick
// per iteration. The frame number is passed in and stays the same, so a variant repeats an idle or
// a fully loaded frame for as long as it is measured. GrownGame prepares the world, the tables,
// the components and the progress in that order; Measure then runs the three variants, which
// differ only in frame number and clock step. The engine clock is fixed and moves only when
// Measure advances it.
constexpr double kT0 = 1'700'000'000;
// 300 already covers 30, 65 adds only the factor 13, and 61 is prime: 300 * 13 * 61 = 237900.
constexpr std::int64_t kAllTicks = 300 * 13 * 61;  // the least multiple of 30, 300, 65 and 61
// 1 is a multiple of none of the four periods, so no economy tick falls due.
constexpr std::int64_t kNoTick = 1;

const EnumCity kCities[] = {EnumCity::ShallowSea, EnumCity::DeepSea, EnumCity::StormSea, EnumCity::BloodSea,
                            EnumCity::ColdSea};
// Runs parallel to kCities: entry i becomes the product of city i in the City rows, so both lists
// must keep the same order and length.
const EnumMaterial kProducts[] = {EnumMaterial::CannedFish, EnumMaterial::StoneBrick, EnumMaterial::WoodBrick,
                                  EnumMaterial::Gunpowder, EnumMaterial::Ruby};

struct GrownGame {
    std::filesystem::path folder;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    PlayerActionComponent* action = nullptr;

    GrownGame() {
        folder = std::filesystem::temp_directory_path() / ("marova_bench_dispatch_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // Stays empty, since the tables are filled from strings further down.
        std::filesystem::create_directories(folder / "assets");
        engine::Clock::SetFixed(kT0);
        world->MakeCurrent();
        engine::InstallEngine(*world);
        framework::RegisterFrameworkComponents(world->Registry());
        RegisterGameModule(world->Registry());
        framework::InstallFramework(*world, (folder / "assets").string());
        framework::InstallSettings(*world, (folder / "save").string());
        engine::GameObject* launcher = world->CreateGameObject("Launcher");
        EntityExtension::ResetRun();
        GameEntry::InitBuiltinComponents();
        RegisterAllRowTypes(*GameEntry::DataTable);

        std::string cities, lanes;
        for (int i = 0; i < 5; ++i) {
            const int id = static_cast<int>(kCities[i]);
            cities += "\t" + std::to_string(id) + "\tC\t" + EnumToString(kCities[i]) + "\t1\t-\tFish\t" +
                      std::to_string(static_cast<int>(kProducts[i])) + "\t6\tA\t100\t600\n";
            // Each city gets a row to each of the other four, 20 in all. The id i * 10 + j + 1 is
            // unique because j stays below 10: from index 2 to index 4 it is 25.
            for (int j = 0; j < 5; ++j)
                if (j != i)
                    lanes += "\t" + std::to_string(i * 10 + j + 1) + "\t" + std::to_string(id) + "\t" +
                             std::to_string(static_cast<int>(kCities[j])) + "\tCoin,100;Fish,20\t60\t\n";
        }
        Rows("City", cities);
        Rows("ShipLane", lanes);
        // Id 105 is the one all 300 loadInfo calls below refer to.
        Rows("Build", "\t105\t105\tReef\tReef\tReef\t1\tStone\t1004\t300\t50\n");

        auto* bag = launcher->AddComponent<PlayerMaterial>();
        auto* equip = launcher->AddComponent<PlayerEquip>();
        auto* hero = launcher->AddComponent<PlayerHero>();
        auto* city = launcher->AddComponent<PlayerCity>();
        auto* lane = launcher->AddComponent<PlayerShipLane>();
        auto* builds = launcher->AddComponent<BuildInfoComponent>();
        action = launcher->AddComponent<PlayerActionComponent>();
        auto* exchange = launcher->AddComponent<PlayerExchange>();
        auto* shop = launcher->AddComponent<ShopComponent>();
        // Called once the launcher carries all its components, so that GameEntry can find them;
        // their own init calls follow.
        GameEntry::InitCustomComponents();
        bag->initMaterial();
        equip->initEquip();
        hero->initHero();
        city->initCity();
        lane->initShipLane();
        builds->initBuilds();
        exchange->initExchange();
        shop->initShop();

        for (EnumCity c : kCities) city->unLockCity(c);
        // Starting j above i names each pair of cities once: 10 calls for the 20 directed rows.
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) lane->unLockShipLine(kCities[i], kCities[j]);
        // i % 5 deals the nodes out evenly, 60 to a city, each under its own name.
        for (int i = 0; i < 300; ++i) builds->loadInfo(105, "Reef_" + std::to_string(i), kCities[i % 5]);
        // At one unit per delivering frame, an order of this size lasts a million frames.
        for (EnumMaterial p : kProducts) exchange->addExchange(p, 1'000'000);
        // Writes out the changes made by the setup before anything is timed.
        GameEntry::Setting->Save();
        // Offers waiting out their cooldowns, counted down once a second.
        for (EnumDock d : {EnumDock::FarmDock1, EnumDock::FishDock1, EnumDock::WeaponDock1, EnumDock::HeroDock1})
            action->SetADCD(1e9f, d);
        // Cooldowns this long do not expire during the run, so the offers stay in the waiting
        // state throughout.
        action->SetCD("AD_EquipeDouble_Interval", 1e9f);
        // Warm the pools and scratch lists.
        for (int i = 0; i < 4; ++i) action->Tick(kAllTicks, 1.f / 60);
        world->Frame(1.f / 60);
    }
    ~GrownGame() {
        // The old world ends first; GameEntry is then bound to an empty one so that it holds no
        // pointers into the old. Clock and folder are restored last because other benchmarks share
        // the process.
        world.reset();
        engine::World empty;
        empty.MakeCurrent();
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
        engine::Clock::UseSystem();
        std::filesystem::remove_all(folder);
    }
    static void Rows(const std::string& tableName, const std::string& lines) {
        std::string error;
        DataTableExtension::AddTextRows(*GameEntry::DataTable, tableName, lines, error);
    }
};

// The game is built before the allocation counter is read, so its setup is not counted. A
// clockStep of 0 repeats the same moment in every iteration. A positive one moves the clock just
// before the tick, inside the timed part.
void Measure(benchmark::State& state, std::int64_t frame, double clockStep) {
    GrownGame game;
    const long long before = static_cast<long long>(marova::app::AllocationCount());
    for (auto _ : state) {
        if (clockStep > 0) engine::Clock::Advance(clockStep);
        game.action->Tick(frame, 1.f / 60);
    }
    const long long allocs = static_cast<long long>(marova::app::AllocationCount()) - before;
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
}

void BM_DispatcherIdleFrame(benchmark::State& state) { Measure(state, kNoTick, 0); }
void BM_DispatcherAllTicksFrame(benchmark::State& state) { Measure(state, kAllTicks, 0); }
// Only the engine clock jumps by 6 s; the frame time handed to Tick remains 1/60 s.
void BM_DispatcherAllTicksDelivering(benchmark::State& state) { Measure(state, kAllTicks, 6); }

BENCHMARK(BM_DispatcherIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DispatcherAllTicksFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DispatcherAllTicksDelivering)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
