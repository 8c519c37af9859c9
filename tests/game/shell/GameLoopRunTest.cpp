// The game loop in the shipped game, driven by the real binary headless with input scripts on one
// save folder: a tile asks for a material the hero lacks and the arrow leads to it; the hero
// gathers Coral, pays the first tile and opens it; the next start shows the part it reveals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Autopilot.h"
#include "app/runner/GameHost.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "engine/scene/World.h"
#include "game/avatar/Player.h"
#include "tests/common/TempPath.h"
#include "tests/game/shell/ShellTestAssets.h"

namespace fs = std::filesystem;
using engine::Vector3;

namespace {

const fs::path kExe = fs::path(MAROVA_BINARY_DIR) / "bin/marova";
const fs::path kAssets = MAROVA_ASSET_DIR;
constexpr const char* kCoralKey = "marova.matCoral";

struct GameLoopRun : ::testing::Test {
    fs::path dir = marova::test::TempPath("marova-shell-game-loop");
    fs::path save = dir / "save";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        shelltest::RemoveAtExit(dir);
    }

    // One run of `frames` frames of 1/30 s on the shared save folder; the report in `report`. The
    // wall clock starts at the same second every run, so no node restocks between runs.
    void Run(const std::string& name, const std::string& script, int frames, engine::json::Document& report) {
        const fs::path input = dir / (name + ".txt"), out = dir / (name + ".json");
        std::ofstream(input) << script;
        const std::string cmd = kExe.string() + " --headless --dt 0.0333333 --seed 1 --clock 1797990000 --frames " +
                                std::to_string(frames) + " --assets " + kAssets.string() + " --save-dir " +
                                save.string() + " --input " + input.string() + " --report " + out.string() +
                                " 2>" + (dir / (name + ".log")).string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << name;
        ASSERT_TRUE(engine::json::Parse(shelltest::ReadFile(out), report)) << name;
        EXPECT_EQ(report["errors"].GetInt(), 0) << name << " logged errors:\n" << shelltest::ReadFile(dir / (name + ".log"));
    }
    void Dump(engine::json::Document& store) {
        std::string text;
        FILE* p = popen((kExe.string() + " --dump-save " + save.string() + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
        ASSERT_TRUE(engine::json::Parse(text, store)) << text;
    }
};

int Coral(const engine::json::Value& store) {
    if (!store.HasMember("Player.Material") || !store["Player.Material"].HasMember("Coral")) return 0;
    return store["Player.Material"]["Coral"]["number"].GetInt();
}
// What has been taken from the Coral nodes (no node restocks: the runs share one start second).
int CoralTaken(const engine::json::Value& store) {
    int sum = 0;
    for (const auto& node : store["Build.Entity.Info"].GetObject())
        if (node.value["materid"].GetInt() == 1002) sum += node.value["stockUp"].GetInt() - node.value["stock"].GetInt();
    return sum;
}
// Coral paid into one tile's record; -1 when the record has no Coral entry.
int PaidCoral(const engine::json::Value& record) {
    const auto& paid = record["progressDict"];
    return paid.HasMember(kCoralKey) ? paid[kCoralKey].GetInt() : -1;
}
// Coral paid into every tile so far.
int CoralPaid(const engine::json::Value& store) {
    int sum = 0;
    if (!store.HasMember("marova.hex.progress")) return 0;
    for (const auto& tile : store["marova.hex.progress"].GetObject())
        if (tile.value["progressDict"].HasMember(kCoralKey)) sum += tile.value["progressDict"][kCoralKey].GetInt();
    return sum;
}
const engine::json::Value* Record(const engine::json::Value& store, const char* guid) {
    if (!store.HasMember("marova.hex.progress") || !store["marova.hex.progress"].HasMember(guid)) return nullptr;
    return &store["marova.hex.progress"][guid];
}

// The UnLockCost column of a Hex table row.
std::string HexRowCost(const std::string& id) {
    std::istringstream rows(shelltest::ReadFile(fs::path(MAROVA_SOURCE_DIR) / "content/tables/Hex.txt"));
    int column = -1;
    for (std::string line; std::getline(rows, line);) {
        std::vector<std::string> cells;
        std::istringstream ls(line);
        for (std::string cell; std::getline(ls, cell, '\t');) cells.push_back(cell);
        if (column < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "UnLockCost") column = static_cast<int>(i);
        } else if (cells.size() > size_t(column) && cells.size() > 1 && cells[1] == id) {
            return cells[size_t(column)];
        }
    }
    return {};
}

Vector3 ReportedHero(const engine::json::Value& report) {
    const auto& p = report["hero"]["position"];
    return {p[0].GetFloat(), p[1].GetFloat(), p[2].GetFloat()};
}

TEST_F(GameLoopRun, TheArrowLeadsToCoralTheFirstTileIsPaidAndItsPartShowsNextStart) {
    engine::json::Document map, scene;
    ASSERT_TRUE(engine::json::Parse(shelltest::ReadFile(kAssets / "Packaged/HexMapShallowSea.json"), map));
    ASSERT_TRUE(engine::json::Parse(shelltest::ReadFile(kAssets / "Assets/Main/Scenes/Main.json"), scene));
    const auto& first = map["ShallowSea_0"];
    ASSERT_EQ(first["conditions"].Size(), 1u);
    ASSERT_EQ(first["conditions"][0]["matId"].GetInt(), 1002);
    const int cost = first["conditions"][0]["unlockNumber"].GetInt();
    EXPECT_EQ(HexRowCost("101000"), "Coral," + std::to_string(cost)) << "the table row and the map agree";
    const std::string reveals = first["RelateGuid"].GetString();
    int revealedNodes = 0;
    for (const auto& o : scene["objects"].GetArray())
        if (std::string(o["name"].GetString()) == "Main")
            for (const auto& group : o["children"].GetArray())
                for (const auto& part : group["children"].GetArray())
                    if (part["name"].GetString() == reveals && part.HasMember("children"))
                        revealedNodes = static_cast<int>(part["children"].Size());
    ASSERT_GT(revealedNodes, 0) << reveals;
    const auto& far = map["ShallowSea_8"]["Position"];
    const Vector3 farTile(far["x"].GetFloat(), far["y"].GetFloat(), far["z"].GetFloat());

    // 1. With an empty bag the hero sails to a tile away from the corals: the tile asks for Coral,
    //    the arrow points at a Coral node and the autopilot follows it there.
    engine::json::Document report1, store1;
    Run("arrow",
        "at 30 click UIStartForm/startBtn\n"
        "at 40 steer tile ShallowSea_8\n"
        "at 150 steer-arrow\n",
        300, report1);
    Dump(store1);
    if (HasFatalFailure()) return;
    const engine::json::Value* asked = Record(store1, "ShallowSea_8");
    ASSERT_NE(asked, nullptr) << "the hero reached the tile";
    EXPECT_FALSE((*asked)["unlocked"].GetBool());
    EXPECT_EQ(PaidCoral(*asked), 0) << "a step found the Coral missing";
    ASSERT_TRUE(report1["hero"].IsObject());
    EXPECT_STREQ(report1["hero"]["state"].GetString(), "PlayerFarmState");
    EXPECT_GT(glm::distance(ReportedHero(report1), farTile), 12.f) << "the hero left the tile";
    const int coral1 = Coral(store1);
    EXPECT_GT(coral1, 0);
    EXPECT_EQ(coral1, CoralTaken(store1)) << "what the bag holds came from the Coral nodes";
    const int nodes1 = report1["entities"]["Default"].GetInt();

    // 2. Next start: gather at the always-open corals, then stay in the first tile until it opens.
    engine::json::Document report2, store2;
    Run("pay",
        "at 30 click UIStartForm/startBtn\n"
        "at 40 steer Main/Coral/Coral_2\n"
        "at 210 steer tile ShallowSea_0\n",
        360, report2);
    Dump(store2);
    if (HasFatalFailure()) return;
    const engine::json::Value* paid = Record(store2, "ShallowSea_0");
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE((*paid)["unlocked"].GetBool());
    EXPECT_EQ(PaidCoral(*paid), cost);
    EXPECT_EQ(CoralPaid(store2), CoralPaid(store1) + cost) << "no other tile took Coral";
    // The hero gathers on while it pays: the bag is what it held, plus what the nodes gave, less the cost.
    EXPECT_EQ(Coral(store2), coral1 + (CoralTaken(store2) - CoralTaken(store1)) - cost);

    // 3. The start after: the opened tile's part is there from the start.
    engine::json::Document report3, store3;
    Run("next", "at 30 click UIStartForm/startBtn\n", 75, report3);
    Dump(store3);
    if (HasFatalFailure()) return;
    EXPECT_EQ(report3["entities"]["Default"].GetInt(), nodes1 + revealedNodes) << reveals << " is shown";
    const engine::json::Value* kept = Record(store3, "ShallowSea_0");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE((*kept)["unlocked"].GetBool());
    EXPECT_EQ(Coral(store3), Coral(store2));
}

// Steering to a tile needs a placed tile whose entry is open; the reason names the tile.
TEST(GameLoopSteer, ATileIsSteeredToByGuidOnlyWhenItsEntryIsOpen) {
    engine::World world;
    std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
    marova::app::Options o;
    o.headless = true;
    o.assetsDir = kAssets.string();
    o.saveDir = marova::test::TempPath("marova-shell-game-loop-steer").string();
    fs::remove_all(o.saveDir);
    shelltest::RemoveAtExit(o.saveDir);
    o.lang = "English";
    std::string err;
    ASSERT_TRUE(host->Boot(o, world, err)) << err;
    for (int i = 0; i < 60 && !host->StartFormOpen(); ++i) world.Frame(1 / 30.f);
    EXPECT_FALSE(host->SteerTile("ShallowSea_0", err)) << "no hero yet";
    ASSERT_TRUE(host->Click("UIStartForm/startBtn", err)) << err;
    for (int i = 0; i < 30 && !Marova::Player::Find(); ++i) world.Frame(1 / 30.f);
    world.Frame(1 / 30.f);
    EXPECT_FALSE(host->SteerTile("ShallowSea_999", err));
    EXPECT_NE(err.find("ShallowSea_999"), std::string::npos) << err;
    EXPECT_FALSE(host->SteerTile("ShallowSea_12", err)) << "waits for ShallowSea_0";
    EXPECT_NE(err.find("prerequisite"), std::string::npos) << err;
    ASSERT_TRUE(host->SteerTile("ShallowSea_0", err)) << err;
    auto* pilot = world.GetSystem<marova::app::Autopilot>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->Active());
    host->Shutdown();
}

}  // namespace
