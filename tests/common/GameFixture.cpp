/*
 * Builds and tears down the engine world behind the store and world tests. Build() serves both the
 * first start and Restart(): it makes a new world current, installs the modules on it, fills
 * GameEntry and replays the table rows. GameEntry and the clock are shared by the whole process,
 * so the destructor resets both.
 */
#include "GameFixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "framework/FrameworkModule.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/settings/SettingsSystem.h"
#include "game/data/DataTableExtension.h"
#include "game/shell/GameEntry.h"
#include "game/GameModule.h"
#include "game/world/EntityExtension.h"
#include "game/world/WorldModule.h"

namespace Marova::test {

namespace {
// The process id separates parallel runs and the counter separates folders within one, as in
// marova_game_save_4711_1 and marova_game_assets_4711_2. Removing first clears what an earlier
// process with the same id left behind.
std::filesystem::path FreshFolder(const char* kind) {
    static int counter = 0;
    auto p = std::filesystem::temp_directory_path() /
             ("marova_game_" + std::string(kind) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
}  // namespace

GameFixture::GameFixture() : saveFolder_(FreshFolder("save")), assetFolder_(FreshFolder("assets")) {
    engine::Clock::SetFixed(1'700'000'000);
    Build();
    // Taken after Build(), so errors logged during the first set-up are not charged to the test.
    errorMark_ = engine::Log::ErrorCount();
}

GameFixture::~GameFixture() {
    world_.reset();
    {
        // An empty world answers null for every member, so no stale pointer outlives the fixture.
        engine::World empty;
        empty.MakeCurrent();
        GameEntry::InitBuiltinComponents();
        GameEntry::InitCustomComponents();
    }
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(saveFolder_, ec);
    std::filesystem::remove_all(assetFolder_, ec);
    engine::Clock::UseSystem();
}

framework::SettingsStore& GameFixture::Settings() { return *GameEntry::Setting; }

void GameFixture::Build() {
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
    world_->GetLayers().SetName(6, "jiaose");
    world_->GetLayers().SetName(8, "Terrain");
    engine::InstallEngine(*world_);
    framework::RegisterFrameworkComponents(world_->Registry());
    RegisterGameModule(world_->Registry());
    RegisterWorldComponents(world_->Registry());
    framework::InstallFramework(*world_, assetFolder_.string());
    framework::InstallSettings(*world_, saveFolder_.string());
    launcher_ = world_->CreateGameObject("Launcher");
    EntityExtension::ResetRun();
    GameEntry::InitBuiltinComponents();
    if (GameEntry::DataTable) RegisterAllRowTypes(*GameEntry::DataTable);
    FillRegistry();
    // AddRows() appends to rows_ again, so the list is moved out first; looping over rows_ itself
    // would grow it while it is being read.
    auto replay = std::move(rows_);
    rows_.clear();
    for (auto& [table, lines] : replay) AddRows(table, lines);
}

void GameFixture::FillRegistry() { GameEntry::InitCustomComponents(); }

bool GameFixture::AddRows(const std::string& tableName, const std::string& lines) {
    std::string error;
    if (!GameEntry::DataTable || !DataTableExtension::AddTextRows(*GameEntry::DataTable, tableName, lines, error))
        return false;
    // Only accepted rows are kept, so a restart does not replay rejected ones.
    rows_.emplace_back(tableName, lines);
    return true;
}

void GameFixture::WriteAsset(const std::string& assetPath, const std::string& text) const {
    auto file = assetFolder_ / assetPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void GameFixture::Frame(float dt) { world_->Frame(dt); }

void GameFixture::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world_->Frame(dt);
}

// Saving comes first because the settings store has to be reached before its world is gone.
// Pointers from Add() are dead afterwards, and those components must be added again.
void GameFixture::Restart() {
    if (GameEntry::Setting) GameEntry::Setting->Save();
    world_.reset();
    Build();
}

std::int64_t GameFixture::TakeErrors() {
    std::int64_t now = engine::Log::ErrorCount();
    std::int64_t n = now - errorMark_;
    errorMark_ = now;
    return n;
}

}  // namespace Marova::test
