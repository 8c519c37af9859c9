// The level controller on the world tool's own output: the generated scene and map files, loaded
// into a headless game, set up and placed in full without a single error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../common/GameFixture.h"
#include "../../game/common/WorldProbe.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Prefab.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameMain.h"
#include "game/world/MapHexDataComponent.h"
#include "tools/worldgen/Writers.h"

namespace Marova {
namespace {

TEST(WorldgenLevel, GameMainSetsUpTheGeneratedWorldCleanly) {
    worldgen::Recipe recipe;
    worldgen::WorldModel world;
    std::string error;
    ASSERT_TRUE(worldgen::LoadRecipe(std::string(MAROVA_SOURCE_DIR) + "/content/world/world.json", recipe, error) &&
                worldgen::BuildWorld(recipe, world, error))
        << error;

    test::GameFixture game;
    test::ProbeLogics probes({"EntityHexItem", "EntityGuard", "Coral", "Fish"});
    test::AddEntityRows(game, {{127, "HexMapItem"}, {103, "Coral"}, {101, "RedFish"}});
    ASSERT_TRUE(worldgen::WriteWorld(world, {game.AssetFolder().string(), true}, error)) << error;
    MapHexDataComponent::SetPackagedDataFolder((game.AssetFolder() / "Packaged").string());
    game.Add<MapHexDataComponent>()->InitData();
    auto scene = engine::Prefab::FromFile((game.AssetFolder() / "Assets/Main/Scenes/Main.json").string(), &error);
    ASSERT_TRUE(scene) << error;
    game.TakeErrors();
    game.World().Instantiate(*scene, nullptr, "Main");
    game.Frame();

    GameMain level;
    level.OnEnter();
    for (int i = 0; i < 8 * 60; ++i) {
        game.Frame();
        level.OnUpdate(1.f / 60, 1.f / 60);
    }
    EXPECT_EQ(game.TakeErrors(), 0);

    EXPECT_EQ(level.m_mapInfo.size(), 5u);
    for (const char* part : {"Main/Coral/Coral_2", "Main/Coral/Coral_3", "Main/Extra/Extra_0"})
        EXPECT_TRUE(engine::GameObject::Find(part)->ActiveSelf()) << part;
    EXPECT_FALSE(engine::GameObject::Find("Main/Wood/Wood_0")->ActiveSelf());
    // A fresh save: every cover tile gets its tile entity, the storm gate as a guard.
    EXPECT_EQ(test::ProbeLogics::OfType(127).size(), world.covers.size());
    int guards = 0;
    for (auto& d : test::ProbeLogics::OfType(127)) guards += d->DataId == static_cast<int>(EnumHexType::Guard);
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(test::ProbeLogics::OfType(103).size(), 8u);  // Coral_2's three and Coral_3's five
    EXPECT_EQ(test::ProbeLogics::OfType(101).size(), 1u);  // the fish school of Extra_0
    // The region covers: a collider per tile, the land merged under HexCombine.
    EXPECT_NE(engine::GameObject::Find("Earth/ShallowSea/ShallowSea_5")->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("HexCombine/Land"), nullptr);
    // The first city recorded the body's scene pose as the first sea's port.
    EXPECT_NE(GameEntry::MapHexData->GetCityPortState(EnumCity::ShallowSea), nullptr);
}

}  // namespace
}  // namespace Marova
