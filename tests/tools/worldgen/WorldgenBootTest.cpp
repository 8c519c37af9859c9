// The game as the runner boots it, on the shipped assets with the generated world in place of the
// hand-written main scene: it reaches the level, places the tiles (template "HexMap/HexMapItem") and
// the buildings ("City/City", "City/Shop", "City/Dock") and starts without an error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GeneratedWorld.h"
#include "engine/core/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/shell/ProcedureMain.h"
#include "tests/common/TempPath.h"
#include "tests/game/world/BootedWorld.h"

namespace fs = std::filesystem;

namespace {

TEST(WorldgenBoot, TheGameBootsAndStartsOnTheGeneratedWorld) {
    worldgen::WorldModel model;
    fs::path assets;
    std::string error;
    ASSERT_TRUE(worldgentest::GenerateWorldCopy("worldgen-boot", model, assets, error)) << error;

    std::vector<std::string> errors;
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    {
        Marova::test::BootedWorld game(assets, marova::test::TempPath("marova-worldgen-boot-save"), true);
        ASSERT_TRUE(game.booted);
        auto* procedures = game.world.GetSystem<framework::ProcedureManager>();
        ASSERT_TRUE(game.StartGame());
        EXPECT_TRUE(dynamic_cast<Marova::ProcedureMain*>(procedures->CurrentProcedure()));
        game.Steps(9 * 60);
        auto* level = dynamic_cast<Marova::ProcedureMain*>(procedures->CurrentProcedure());
        ASSERT_TRUE(level && level->gamebase);
        EXPECT_EQ(level->gamebase->m_mapInfo.size(), 5u);
    }
    engine::Log::RemoveListener(listener);
    for (const std::string& e : errors) ADD_FAILURE() << "error line: " << e;
}

}  // namespace
