// The hero in the real game: booted as the runner boots it, started from the start form, then
// steered through the runner's own input paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runner/Autopilot.h"
#include "app/runner/GameHost.h"
#include "app/runner/ScriptInputs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Player.h"

namespace fs = std::filesystem;
using engine::Vector3;

namespace Marova {
namespace {

struct HeroRun : ::testing::Test {
    engine::World world;
    std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
    Player* hero = nullptr;

    void SetUp() override {
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = MAROVA_ASSET_DIR;
        o.saveDir = (fs::temp_directory_path() / "marova-avatar-hero-run").string();
        fs::remove_all(o.saveDir);
        o.lang = "English";
        std::string err;
        ASSERT_TRUE(host->Boot(o, world, err)) << err;
        for (int i = 0; i < 60 && !host->StartFormOpen(); ++i) world.Frame(1 / 60.f);
        ASSERT_TRUE(host->StartFormOpen());
        ASSERT_TRUE(host->Click("UIStartForm/startBtn", err)) << err;
        for (int i = 0; i < 30 && !(hero = Player::Find()); ++i) world.Frame(1 / 60.f);
        ASSERT_NE(hero, nullptr);
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.f);
    }
    void TearDown() override { host->Shutdown(); }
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

}  // namespace
}  // namespace Marova
