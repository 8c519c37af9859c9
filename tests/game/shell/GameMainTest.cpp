/*
 * Drives GameMain through a small scene, a few table rows and hex map files written for the test.
 * The fixture builds the same start for each test: rows, map component, region files, then the
 * scene and one frame. A test then calls OnEnter, fires events or steps updates by hand, and reads
 * the outcome from the scene's active flags, the entity data caught by the probes and the level's
 * own fields. Saved progress and the current city are set before OnEnter, because entering places
 * the current region. Checks on shown entities and handled events come after some frames, since
 * neither is complete when the call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../common/GameFixture.h"
#include "../common/WorldProbe.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Prefab.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameMain.h"
#include "game/data/WorldRows.h"
#include "game/world/City.h"
#include "game/world/EntityExtension.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {
namespace {

// Coral_2's children are [gen, gen, plain, gen]: only the first two run. Coral_3 carries its own
// generator, so its child's never runs.
constexpr const char* kScene = R"({"scene": "Main", "objects": [
  {"name": "Main", "children": [
    {"name": "Coral", "children": [
      {"name": "Coral_2", "children": [
        {"name": "Coral_2_0", "position": [0, 73, 0], "components": [{"type": "MatGen", "matEntity": "Coral"}]},
        {"name": "Coral_2_1", "components": [{"type": "MatGen", "matEntity": 103}]},
        {"name": "rock"},
        {"name": "Coral_2_3", "components": [{"type": "MatGen", "matEntity": "Coral"}]}]},
      {"name": "Coral_3", "components": [{"type": "MatGen", "matEntity": "Coral"}], "children": [
        {"name": "Coral_3_0", "components": [{"type": "MatGen", "matEntity": "Coral"}]}]},
      {"name": "Coral_5", "children": [
        {"name": "Coral_5_0", "components": [{"type": "MatGen", "matEntity": "Coral"}]}]}]},
    {"name": "Extra", "children": [
      {"name": "Extra_0", "children": [
        {"name": "Shop_Extra_0_0", "components": [{"type": "CityGen", "buildType": "SHOP"}]}]}]},
    {"name": "Wood", "children": [
      {"name": "Wood_0", "children": [
        {"name": "Wood_0_0", "components": [{"type": "MatGen", "matEntity": "None", "entityId": "WoodShip"}]}]}]}]},
  {"name": "Earth", "children": [
    {"name": "ShallowSea", "components": [{"type": "MeshCollider", "mesh": "Box"}], "children": [
      {"name": "ShallowSea_0"}, {"name": "ShallowSea_1"}]},
    {"name": "DeepSea", "children": [{"name": "DeepSea_0"}]}]},
  {"name": "role", "children": [{"name": "puppet", "position": [0, 73.5, 0]}]},
  {"name": "vcam1"}, {"name": "vcam2"}]})";

// Builds one member of a region file, keyed by its guid. An empty relate becomes JSON null, while
// extra is pasted raw between the brackets, so a caller has to pass names that are already quoted
// and separated by commas. Each tile gets the same pose; the position (1, 72, 2) is what a placed
// tile entity is later compared with.
std::string Tile(const std::string& guid, int mapId, const std::string& relate, const std::string& extra = "") {
    return "\"" + guid + "\": {\"Guid\": \"" + guid + "\", \"MapId\": " + std::to_string(mapId) +
           R"(, "Position": {"x": 1, "y": 72, "z": 2}, "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, )"
           R"("Scale": {"x": 1, "y": 1, "z": 1}, "conditions": [{"matId": 1002, "unlockNumber": 200}], )"
           R"("preunlockHexIds": [], "RelateGuid": )" +
           (relate.empty() ? std::string("null") : "\"" + relate + "\"") + ", \"ExtraRelateGuids\": [" + extra + "]}";
}

struct GameMainTest : ::testing::Test {
    test::GameFixture game;
    // Logic names whose entity data the tests read back through OfType. The shop's logic is left
    // out, because a test casts that one to City.
    test::ProbeLogics probes{{"Coral", "CommonMat", "EntityHexItem", "EntityGuard", "Player"}};
    MapHexDataComponent* map = nullptr;
    // Declared after game, so it is destroyed first, while the world and the managers it works on
    // still exist.
    GameMain level;

    GameMainTest() {
        test::AddEntityRows(game, {{103, "Coral"}, {180, "WoodShip"}, {127, "HexMapItem"}, {999, "Player"},
                                   {125, "Shop"}});
        // Both rows belong to region 101 and differ in their id and in the column after the
        // region. The locked tile of that region is expected to pick row 2.
        EXPECT_TRUE(game.AddRows("Hex", "\t1\t101\t1\t0\t\t\t0\t\t0\t0\t0\t0\n"
                                        "\t2\t101\t0\t0\t\t\t0\t\t0\t0\t0\t0\n"));
        map = game.Add<MapHexDataComponent>();
        map->InitData();
        const auto folder = game.AssetFolder() / "Packaged";
        // The folder has to exist before WriteMap runs, since an ofstream creates a file but no
        // directories.
        std::filesystem::create_directories(folder);
        MapHexDataComponent::SetPackagedDataFolder(folder.string());
        WriteMap("ShallowSea", "{" + Tile("ShallowSea_0", 101, "Coral_5") + "," + Tile("ShallowSea_1", 101, "Wood_0") + "}");
        WriteMap("DeepSea", "{" + Tile("DeepSea_0", 102, "") + "}");
        std::string error;
        auto prefab = engine::Prefab::FromText(kScene, "GameMainTest.json", &error);
        // ASSERT macros return from the function and so cannot be used in a constructor. The
        // failure is recorded here, and the next line guards the dereference.
        EXPECT_TRUE(prefab) << error;
        if (prefab) game.World().Instantiate(*prefab, nullptr, "Main");
        game.Frame();
    }
    void WriteMap(const std::string& region, const std::string& text) {
        std::ofstream(game.AssetFolder() / "Packaged" / ("HexMap" + region + ".json")) << text;
    }
    // Reads the object's own flag, not the state it inherits from its parents. A path that finds
    // nothing gives false as well.
    static bool Active(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->ActiveSelf();
    }
    // Names of the scene objects that the probed entities were made for, in the order OfType lists
    // them, so a test can check which generators ran and in what sequence.
    static std::vector<std::string> TargetNames(int typeId) {
        std::vector<std::string> names;
        for (auto& d : test::ProbeLogics::OfType<MatEntityData>(typeId)) names.push_back(d->target->Name());
        return names;
    }
};

TEST_F(GameMainTest, SetUpHidesEveryPartAndRevealsTheAlwaysOpenOnes) {
    level.OnEnter();
    EXPECT_TRUE(Active("Main/Coral/Coral_2"));
    EXPECT_TRUE(Active("Main/Coral/Coral_3"));
    EXPECT_TRUE(Active("Main/Extra/Extra_0"));
    EXPECT_FALSE(Active("Main/Coral/Coral_5"));
    EXPECT_FALSE(Active("Main/Wood/Wood_0"));
    EXPECT_FALSE(Active("vcam1"));
    // Entering the level requests the entities; the two frames let them be shown so that the
    // probes have their data.
    game.Frames(2);
    // Coral_2_1 names its entity by the number 103 and the others by the name Coral, and both
    // forms lead to entity type 103. Coral_2_3 is missing because it comes after the plain child
    // rock, and Coral_3 stands for itself in place of its child.
    EXPECT_EQ(TargetNames(103), (std::vector<std::string>{"Coral_2_0", "Coral_2_1", "Coral_3"}));
    for (auto& d : test::ProbeLogics::OfType<MatEntityData>(103)) {
        EXPECT_EQ(d->mapId, 101);
        EXPECT_EQ(d->DataId, static_cast<int>(EnumMaterial::Coral));
    }
    // The first probed entity comes from Coral_2_0, whose position in the scene is (0, 73, 0).
    EXPECT_EQ(test::ProbeLogics::OfType(103)[0]->Position, engine::Vector3(0, 73, 0));
    // The shop in Extra_0 is built for region 101.
    std::vector<framework::Entity*> shops = EntityExtension::GetEntities(125);
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(static_cast<City*>(shops[0]->Logic())->getBuildId(), 101);
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(GameMainTest, CurrentRegionPlacesLockedTilesAndRevealsOpenedOnes) {
    auto opened = std::make_shared<MapHexItem>();
    opened->MapGuid = "ShallowSea_1";
    opened->unlocked = true;
    // Stored before OnEnter, so that placing region 101 already finds ShallowSea_1 unlocked.
    map->SaveMapProgress(opened);
    level.OnEnter();
    EXPECT_EQ(level.m_mapInfo.count(101), 1u);
    // Wood_0 is the part that ShallowSea_1 relates to. The opened tile hides itself and shows its
    // part, while the locked ShallowSea_0 stays visible and gets a tile entity.
    EXPECT_TRUE(Active("Main/Wood/Wood_0"));
    EXPECT_FALSE(Active("Earth/ShallowSea/ShallowSea_1"));
    EXPECT_TRUE(Active("Earth/ShallowSea/ShallowSea_0"));
    EXPECT_TRUE(engine::GameObject::Find("Earth/ShallowSea")->GetComponent<engine::MeshCollider>()->IsTrigger());
    game.Frames(2);
    auto wood = test::ProbeLogics::OfType<MatEntityData>(180);
    // Wood_0_0 has matEntity None and entityId WoodShip, so the entity type comes from the id,
    // 180, while its data still counts as Wood.
    ASSERT_EQ(wood.size(), 1u);
    EXPECT_EQ(wood[0]->DataId, static_cast<int>(EnumMaterial::Wood));
    auto tiles = test::ProbeLogics::OfType<HexItemEntityData>(127);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]->rawHexItemInfo.Guid, "ShallowSea_0");
    EXPECT_EQ(tiles[0]->DataId, static_cast<int>(EnumHexType::MapItem));
    EXPECT_EQ(tiles[0]->mapId, 101);
    ASSERT_TRUE(tiles[0]->mapHexItem);
    EXPECT_FALSE(tiles[0]->mapHexItem->unlocked);
    ASSERT_NE(tiles[0]->rawHexRowData, nullptr);
    // Row 2 is the second Hex row of the fixture, matched to the tile that is still locked.
    EXPECT_EQ(tiles[0]->rawHexRowData->Id(), 2);
    EXPECT_EQ(tiles[0]->Position, engine::Vector3(1, 72, 2));
}

TEST_F(GameMainTest, PortPoseIsUsedUnlessItLiesNearTheCentre) {
    struct Case {
        bool stored;
        engine::Vector3 port;
        engine::Vector3 expected;
    };
    // The body's position in the scene, expected back whenever the stored port is not used.
    const engine::Vector3 scene(0, 73.5f, 0);
    // Measured from the origin, the stored ports lie 0, 36.7, about 73.8 (the root of 40² + 62²)
    // and 90 away. The first two fall back to the scene position and the last two are taken, so
    // the cutoff has to stay between 36.7 and 73.8.
    const Case cases[] = {
        {false, {}, scene},
        {true, {0, 0, 0}, scene},
        {true, {0, 36.7f, 0}, scene},
        {true, {40, 0, 62}, {40, 0, 62}},
        {true, {0, 0, 90}, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        // A new world for each case, holding just role and puppet, so that neither a port nor a
        // moved body carries over to the next one. OnEnter has to cope with the parts of the scene
        // that are absent here.
        test::GameFixture fresh;
        MapHexDataComponent* store = fresh.Add<MapHexDataComponent>();
        store->InitData();
        if (c.stored) store->SetCityPort(EnumCity::DeepSea, {c.port, engine::Quaternion(1, 0, 0, 0)});
        engine::GameObject* role = fresh.World().CreateGameObject("role");
        engine::GameObject* body = fresh.World().CreateGameObject("puppet", role->GetTransform());
        body->GetTransform()->SetPosition(scene);
        GameMain controller;
        controller.OnEnter();
        EXPECT_EQ(body->GetTransform()->Position(), c.expected) << c.port.x << "," << c.port.y << "," << c.port.z;
        // Detaches the controller from the events while the fixture it was entered in still
        // exists.
        controller.Clear();
    }
}

TEST_F(GameMainTest, BackgroundPlacesOneRegionEveryStepInSequence) {
    // Regions without tiles are enough here, because the test looks at which regions were placed
    // and not at their contents.
    for (const char* region : {"StormSea", "BloodSea", "ColdSea"}) WriteMap(region, "{}");
    map->SetCurrentCity(EnumCity::DeepSea);
    level.OnEnter();
    // Lists the placed region ids in the order the container yields them, which the expected lists
    // take to be ascending.
    auto placed = [&] {
        std::vector<int> ids;
        for (auto& [id, on] : level.m_mapInfo) ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(placed(), (std::vector<int>{102}));
    // 0.25 s updates: the sum passes 1.5 s on every seventh.
    std::vector<std::vector<int>> afterSteps;
    for (int step = 0; step < 6; ++step) {
        // 0.25 is exact in binary, so six updates add up to exactly 1.5, which does not yet pass
        // the limit; the seventh makes 1.75 and does. The sum has to restart from zero then, as a
        // remainder of 0.25 would bring the next step one update early.
        for (int i = 0; i < 7; ++i) level.OnUpdate(0.25f, 0.25f);
        afterSteps.push_back(placed());
    }
    // The first step adds 101. The second has its turn on 102, which was placed on entering, so
    // nothing changes. Steps three to five add 103, 104 and 105, and the sixth finds nothing left.
    EXPECT_EQ(afterSteps, (std::vector<std::vector<int>>{{101, 102},
                                                         {101, 102},
                                                         {101, 102, 103},
                                                         {101, 102, 103, 104},
                                                         {101, 102, 103, 104, 105},
                                                         {101, 102, 103, 104, 105}}));
    EXPECT_EQ(level.cityIndex, 5);
}

TEST_F(GameMainTest, UnlockedTileRevealsItsPartsInTheNextFrame) {
    level.OnEnter();
    auto summary = std::make_shared<HexSummary>();
    summary->guid = "ShallowSea_0";
    // Differs from the 101 in the region file on purpose: the new entities are expected to carry
    // the region of the summary.
    summary->mapId = 102;
    summary->relateGuid = "Wood_0";
    summary->extraRelateGuids = {"Coral_5"};
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(summary));
    // An event without a summary must pass through the handler without effect.
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(nullptr));
    // Fire queues the event, so the part is still hidden until the next frame handles it.
    EXPECT_FALSE(Active("Main/Wood/Wood_0"));
    game.Frame();
    EXPECT_TRUE(Active("Main/Wood/Wood_0"));
    EXPECT_TRUE(Active("Main/Coral/Coral_5"));
    EXPECT_TRUE(Active("Earth/ShallowSea/ShallowSea_0"));  // the tile entity takes itself away
    game.Frames(2);
    // New entities are listed last, so back() is the one made for the part that was just revealed.
    EXPECT_EQ(TargetNames(103).back(), "Coral_5_0");
    EXPECT_EQ(test::ProbeLogics::OfType<MatEntityData>(103).back()->mapId, 102);
    EXPECT_EQ(test::ProbeLogics::OfType(180).size(), 1u);
}

TEST_F(GameMainTest, StartShowsTheHeroOnItsBodyAndSwitchesCameras) {
    level.OnEnter();
    // Cleared by hand, so that finding it true later proves that the hero's show success set it.
    level.m_initialized = false;
    GameEntry::Event->Fire(nullptr, StartGameEventArgs::Create());
    game.Frames(3);
    EXPECT_TRUE(Active("vcam1"));
    // Finding nothing by plain name is the sign that vcam2 is switched off while vcam1 is on.
    EXPECT_FALSE(engine::GameObject::Find("vcam2"));  // inactive objects are found by path only
    auto heroes = test::ProbeLogics::OfType<PlayerEntityData>(999);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->Id, 999);
    // The hero is tied to the scene's puppet and starts from its position, not from the origin.
    EXPECT_EQ(heroes[0]->sceneTarget.Get(), engine::GameObject::Find("role/puppet"));
    EXPECT_EQ(heroes[0]->Position, engine::Vector3(0, 73.5f, 0));
    EXPECT_TRUE(level.m_initialized);  // the hero's show success

    // Show requests from elsewhere go through by logic name; empty ones are ignored.
    auto node = std::make_shared<MatEntityData>(EntityExtension::GenerateSerialId(), 103);
    GameEntry::Event->Fire(nullptr, ShowEntityInLevelEventArgs::Create("Coral", node));
    GameEntry::Event->Fire(nullptr, ShowEntityInLevelEventArgs::Create("", nullptr));
    game.Frames(3);
    // Compares pointers: the very data object passed in the event has to reach the entity.
    EXPECT_EQ(test::ProbeLogics::OfType(103).back(), node);

    // After Clear the level no longer reacts to a start event, so the count of heroes stays at 1
    // instead of rising to 2.
    level.Clear();
    GameEntry::Event->Fire(nullptr, StartGameEventArgs::Create());
    game.Frames(3);
    EXPECT_EQ(test::ProbeLogics::OfType(999).size(), 1u);
}

}  // namespace
}  // namespace Marova
