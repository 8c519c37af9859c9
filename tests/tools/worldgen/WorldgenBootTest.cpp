// The game as the runner boots it, on the shipped assets with the generated world in place of the
// hand-written main scene: it reaches the level, places the tiles (template "HexMap/HexMapItem") and
// the buildings ("City/City", "City/Shop", "City/Dock") and starts without an error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/GameHost.h"
#include "app/runner/ScriptInputs.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/shell/ProcedureMain.h"
#include "tools/worldgen/Writers.h"

namespace fs = std::filesystem;

namespace {

TEST(WorldgenBoot, TheGameBootsAndStartsOnTheGeneratedWorld) {
    worldgen::Recipe recipe;
    worldgen::WorldModel model;
    std::string error;
    ASSERT_TRUE(worldgen::LoadRecipe(std::string(MAROVA_SOURCE_DIR) + "/content/world/world.json", recipe, error) &&
                worldgen::BuildWorld(recipe, model, error))
        << error;
    const fs::path assets = fs::temp_directory_path() / ("marova-worldgen-boot-" + std::to_string(::getpid()));
    const fs::path save = assets.string() + "-save";
    fs::remove_all(assets);
    fs::remove_all(save);
    fs::copy(MAROVA_ASSET_DIR, assets, fs::copy_options::recursive);
    ASSERT_TRUE(worldgen::WriteWorld(model, {assets.string(), true}, error)) << error;

    std::vector<std::string> errors;
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    {
        engine::World world;
        std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = assets.string();
        o.saveDir = save.string();
        o.lang = "English";
        ASSERT_TRUE(host->Boot(o, world, error)) << error;
        auto* procedures = world.GetSystem<framework::ProcedureManager>();
        for (int i = 0; i < 60 && !host->StartFormOpen(); ++i) world.Frame(1 / 60.f);
        ASSERT_TRUE(host->StartFormOpen());
        EXPECT_TRUE(dynamic_cast<Marova::ProcedureMain*>(procedures->CurrentProcedure()));
        EXPECT_TRUE(marova::app::ClickFormObject(world, "UIStartForm/startBtn", error)) << error;
        for (int i = 0; i < 9 * 60; ++i) world.Frame(1 / 60.f);
        auto* level = dynamic_cast<Marova::ProcedureMain*>(procedures->CurrentProcedure());
        ASSERT_TRUE(level && level->gamebase);
        EXPECT_EQ(level->gamebase->m_mapInfo.size(), 5u);
        host->Shutdown();
    }
    engine::Log::RemoveListener(listener);
    for (const std::string& e : errors) ADD_FAILURE() << "error line: " << e;
    fs::remove_all(assets);
    fs::remove_all(save);
}

}  // namespace
