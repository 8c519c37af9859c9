// The hero in the real game: booted as the runner boots it, started from the start form, then
// steered through the runner's own input paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/runner/Autopilot.h"
#include "app/runner/GameHost.h"
#include "app/runner/ScriptInputs.h"
#include "engine/core/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/core/Log.h"
#include "tests/common/TempPath.h"
#include "tests/game/world/BootedWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/avatar/EntityMonster.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Player.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/FightBarComponent.h"
#include "game/world/FightBarItem.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HPBarItem.h"
#include "game/world/HexSummary.h"

namespace fs = std::filesystem;
using engine::Vector3;

namespace Marova {
namespace {

struct HeroRun : ::testing::Test {
    // The build's own assets: these runs change nothing there.
    test::BootedWorld game{MAROVA_ASSET_DIR, marova::test::TempPath("marova-avatar-hero-run"), true};
    engine::World& world = game.world;
    std::unique_ptr<marova::app::GameHost>& host = game.host;
    Player* hero = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.booted && game.StartGame());
        for (int i = 0; i < 30 && !(hero = Player::Find()); ++i) world.Frame(1 / 60.f);
        ASSERT_NE(hero, nullptr);
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.f);
    }
    Vector3 BodyPosition() const { return hero->puppetObject->GetTransform()->Position(); }
    float TangentialSpeed() const {
        Vector3 v = hero->movingSphere->Body()->Velocity();
        Vector3 n = glm::normalize(BodyPosition());
        return glm::length(v - n * glm::dot(v, n));
    }
};

// The runner's autopilot heads for a scene object over open water and lets go on arrival; the
// report sees the hero and its region.
TEST_F(HeroRun, SteeringReachesAnObjectAndTheReportSeesTheHero) {
    const Vector3 start = BodyPosition();
    // A mark on the open water of the start area, 12 units away.
    const Vector3 goal = glm::normalize(Vector3(-22.4f, 4.3f, 69.6f)) * glm::length(start);
    world.CreateGameObject("SteerMark")->GetTransform()->SetPosition(goal);
    std::string err;
    EXPECT_FALSE(host->Steer("NoSuchObject", false, err));
    ASSERT_TRUE(host->Steer("SteerMark", false, err)) << err;
    auto* pilot = world.GetSystem<marova::app::Autopilot>();
    ASSERT_NE(pilot, nullptr);
    for (int i = 0; i < 600 && pilot->Active(); ++i) world.Frame(1 / 60.f);
    EXPECT_FALSE(pilot->Active()) << "arrived";
    for (int i = 0; i < 30; ++i) world.Frame(1 / 60.f);
    EXPECT_LT(glm::distance(BodyPosition(), goal), marova::app::Autopilot::kArriveDistance + 1.5f);
    EXPECT_LT(TangentialSpeed(), 0.5f) << "the stick was let go";

    auto report = host->Hero();
    ASSERT_TRUE(report);
    EXPECT_NEAR(report->position[0], BodyPosition().x, 1e-4f);
    EXPECT_EQ(report->status, "Idle");
    EXPECT_EQ(report->state, "PlayerIdleState");
    EXPECT_EQ(host->Region().value_or(""), "ShallowSea");
    // Without a target the arrow cannot be followed.
    EXPECT_FALSE(host->Steer({}, true, err));
}

// A fight in the booted game: the tile before the first monster part opens, the hero is put by
// the monster, and both sides' hit-point bars and damage numbers show on the launcher's canvas.
TEST_F(HeroRun, AFightShowsBothSidesBarsAndNumbers) {
    const std::int64_t errors = engine::Log::ErrorCount();
    auto summary = std::make_shared<HexSummary>();
    summary->guid = "DeepSea_4";
    summary->mapId = 102;
    summary->relateGuid = "Monster_0";
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(std::move(summary)));
    EntityMonster* monster = nullptr;
    for (int i = 0; i < 120 && !monster; ++i) {
        world.Frame(1 / 60.f);
        if (framework::EntityGroup* g = GameEntry::Entity->GetEntityGroup("Monster"))
            for (framework::Entity* e : g->Entities())
                if (auto* m = dynamic_cast<EntityMonster*>(e->Logic()); m && m->CheckValid()) monster = m;
    }
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(GameEntry::HPBar && GameEntry::fightBar);
    const Vector3 home = monster->GetTransform()->Position();
    const Vector3 side = glm::normalize(glm::cross(glm::normalize(home), Vector3(0, 1, 0)));
    hero->movingSphere->Body()->MovePosition(glm::normalize(home + side * 4.f) * glm::length(BodyPosition()));

    bool heroBar = false, monsterBar = false, heroLoss = false, monsterLoss = false;
    for (int i = 0; i < 600 && !(heroBar && monsterBar && heroLoss && monsterLoss); ++i) {
        world.Frame(1 / 60.f);
        for (const auto& ref : GameEntry::HPBar->barItems)
            if (auto* bar = dynamic_cast<HPBarItem*>(ref.Get()); bar && bar->Owner() && bar->m_HPBar) {
                const bool ofHero = bar->Owner()->Id == Player::kEntityId;
                (ofHero ? heroBar : monsterBar) |= bar->m_HPBar->color == HPBarItem::campColor[ofHero ? 0 : 1];
            }
        for (const auto& ref : GameEntry::fightBar->barItems)
            if (auto* number = dynamic_cast<FightBarItem*>(ref.Get()); number && number->Owner() && number->numberDecTxt &&
                                                                         number->numberDecTxt->GetGameObject()->ActiveSelf())
                (number->Owner()->Id == Player::kEntityId ? heroLoss : monsterLoss) = true;
    }
    EXPECT_TRUE(heroBar);
    EXPECT_TRUE(monsterBar);
    EXPECT_TRUE(heroLoss);
    EXPECT_TRUE(monsterLoss);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real binary with an input script: start, then steer to an always-open world part; the report
// places the hero there.
TEST(HeroScript, TheScriptSteersTheHeroAndTheReportShowsIt) {
    const fs::path dir = marova::test::TempPath("marova-avatar-hero-script");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << "at 60 click UIStartForm/startBtn\nat 100 steer Main/Coral/Coral_2\n";
    const std::string cmd = std::string(MAROVA_BINARY_DIR) + "/bin/marova --headless --frames 700 --save-dir " +
                            (dir / "save").string() + " --input " + (dir / "input.txt").string() + " --report " +
                            (dir / "r.json").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    engine::json::Document report, scene;
    ASSERT_TRUE(engine::json::Parse(ReadAll(dir / "r.json"), report));
    ASSERT_TRUE(engine::json::Parse(ReadAll(fs::path(MAROVA_ASSET_DIR) / "Assets/Main/Scenes/Main.json"), scene));
    Vector3 part(0);
    for (const auto& o : scene["objects"].GetArray())
        if (std::string(o["name"].GetString()) == "Main")
            for (const auto& group : o["children"].GetArray())
                for (const auto& p : group["children"].GetArray())
                    if (std::string(p["name"].GetString()) == "Coral_2") part = engine::json::GetVec3(p, "position", part);
    ASSERT_GT(glm::length(part), 0);
    EXPECT_EQ(report["errors"].GetInt(), 0);
    ASSERT_TRUE(report["hero"].IsObject());
    const auto& at = report["hero"]["position"];
    const Vector3 hero(at[0].GetFloat(), at[1].GetFloat(), at[2].GetFloat());
    EXPECT_LT(glm::distance(hero, part), marova::app::Autopilot::kArriveDistance + 1.5f);
    // The part's corals are in reach there: the hero gathers.
    EXPECT_STREQ(report["hero"]["state"].GetString(), "PlayerFarmState");
    EXPECT_STREQ(report["region"].GetString(), "ShallowSea");
}

}  // namespace
}  // namespace Marova
