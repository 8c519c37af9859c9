/*
 * Checks how map progress is stored as JSON text in the settings, read back after a restart and
 * handled when it is unreadable. The fixture starts a game with the component loaded, and its
 * restart creates the component again over the same settings, so whatever a test still finds
 * afterwards came from storage. Several tests compare the saved text literally, which makes key
 * names, field names and field order part of what they protect. The last test covers the packaged
 * map descriptions, which are read from asset files instead of the settings.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "game/shell/GameEntry.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {
namespace {

struct MapHexDataTest : ::testing::Test {
    test::GameFixture game;
    MapHexDataComponent* map = nullptr;

    MapHexDataTest() { Start(); }
    // Also runs after a restart: it points map at the new component and has InitData load what the
    // settings hold.
    void Start() {
        map = game.Add<MapHexDataComponent>();
        map->InitData();
    }
    // Pointers obtained from map before this call belong to the old component, so tests look
    // everything up again afterwards.
    void Restart() {
        game.Restart();
        Start();
    }
    std::string Saved(std::string_view key) { return game.Settings().GetObject(key); }

    // The tile is shared, so a test can change it and save the same object again. It starts locked
    // and without previous tiles.
    static MapHexItemPtr Tile(const std::string& guid, int coral) {
        auto t = std::make_shared<MapHexItem>();
        t->MapGuid = guid;
        t->progressDict[MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral)] = coral;
        return t;
    }
};

TEST_F(MapHexDataTest, FreshInstallHasNothingStored) {
    EXPECT_EQ(map->GetCurrentCity(), EnumCity::ShallowSea);
    EXPECT_EQ(map->GetCurrentCityPortState(), nullptr);
    EXPECT_FALSE(map->CheckHexItemUnlockedOrNot("ShallowSea_5"));
    EXPECT_EQ(map->GetTransferProgress("door"), nullptr);
    EXPECT_EQ(map->GetTransferItemProgress("door_part1"), nullptr);
    EXPECT_EQ(MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral), "marova.matCoral");
    // A value without a name falls back to its number, so 4242 gives "marova.mat4242" and a city
    // of -1 gives "marova.port-1".
    EXPECT_EQ(MapHexDataComponent::GetHexMatKey(static_cast<EnumMaterial>(4242)), "marova.mat4242");
    EXPECT_EQ(MapHexDataComponent::GetCityPortKey(static_cast<EnumCity>(-1)), "marova.port-1");
    // The lookups above must not write anything: asking for a missing entry leaves the settings
    // empty.
    EXPECT_EQ(game.Settings().Count(), 0u);
}

TEST_F(MapHexDataTest, SequenceListsEachTileOnceNewestFirst) {
    MapHexItemPtr first = Tile("ShallowSea_4", 10);
    map->SaveMapProgress(first);
    // The second save of the same tile must replace 10 with 20 and must not add the tile to the
    // sequence again.
    first->progressDict[MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral)] = 20;
    map->SaveMapProgress(first);
    MapHexItemPtr second = Tile("ShallowSea_5", 30);
    second->unlocked = true;
    second->unlockedPreHex.push_back("ShallowSea_4");
    map->SaveMapProgress(second);
    EXPECT_EQ(map->GetAllMapSequence(), (std::vector<std::string>{"ShallowSea_5", "ShallowSea_4"}));
    EXPECT_EQ(Saved("marova.hex.sequence"), R"(["ShallowSea_5","ShallowSea_4"])");
    // The progress object has ShallowSea_4 before ShallowSea_5, the reverse of the sequence, so
    // the order of unlocking cannot be read from it.
    EXPECT_EQ(Saved("marova.hex.progress"),
              R"({"ShallowSea_4":{"MapGuid":"ShallowSea_4","unlocked":false,"progressDict":{"marova.matCoral":20},)"
              R"("unlockedPreHex":[]},"ShallowSea_5":{"MapGuid":"ShallowSea_5","unlocked":true,)"
              R"("progressDict":{"marova.matCoral":30},"unlockedPreHex":["ShallowSea_4"]}})");

    Restart();
    EXPECT_TRUE(map->CheckHexItemUnlockedOrNot("ShallowSea_5"));
    EXPECT_FALSE(map->CheckHexItemUnlockedOrNot("ShallowSea_4"));
    // Find returns a pointer to the stored shared pointer, or null when the key is missing, hence
    // the double dereference below.
    const MapHexItemPtr* back = map->GetAllMapItemProgress().Find("ShallowSea_4");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*(*back)->progressDict.Find("marova.matCoral"), 20);
    EXPECT_EQ(map->GetAllMapSequence(), (std::vector<std::string>{"ShallowSea_5", "ShallowSea_4"}));
}

TEST_F(MapHexDataTest, PortIsRecordedOnceAndMakesItsRegionCurrent) {
    // The rotation is built with w first but saved as x, y, z, w, so {1, 0, 0, 0} appears in the
    // text with w at 1.0.
    TransformState port{{1, 2, 3}, {1, 0, 0, 0}};
    map->SetCityPort(EnumCity::DeepSea, port);
    // Recording the DeepSea port made that region current. Switching back first lets the next call
    // show that an ignored port leaves the current region alone as well.
    map->SetCurrentCity(EnumCity::ShallowSea);
    map->SetCityPort(EnumCity::DeepSea, TransformState{{9, 9, 9}, {1, 0, 0, 0}});  // ignored, current too
    EXPECT_EQ(map->GetCurrentCity(), EnumCity::ShallowSea);
    EXPECT_EQ(map->GetCityPortState(EnumCity::DeepSea)->Position, engine::Vector3(1, 2, 3));
    // Only DeepSea has a port so far, so the current region, ShallowSea, has none to return.
    EXPECT_EQ(map->GetCurrentCityPortState(), nullptr);
    map->SetCityPort(EnumCity::ShallowSea, TransformState{{0, 50, 0}, {1, 0, 0, 0}});
    EXPECT_EQ(Saved("marova.city.port"),
              R"({"marova.portDeepSea":{"Position":{"x":1.0,"y":2.0,"z":3.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}},)"
              R"("marova.portShallowSea":{"Position":{"x":0.0,"y":50.0,"z":0.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}})");
    // The current region is stored as the number of its enum value, not as its name.
    EXPECT_EQ(game.Settings().GetInt("marova.city.now"), 101);

    map->MarkCityUnlocked(EnumCity::ShallowSea);
    EXPECT_TRUE(map->IsCityUnlocked(EnumCity::ShallowSea));
    Restart();
    // The unlocked mark is kept in memory only, while the port and the current region come back
    // after the restart.
    EXPECT_FALSE(map->IsCityUnlocked(EnumCity::ShallowSea));
    EXPECT_EQ(map->GetCurrentCity(), EnumCity::ShallowSea);
    ASSERT_NE(map->GetCurrentCityPortState(), nullptr);
    EXPECT_EQ(map->GetCurrentCityPortState()->Position, engine::Vector3(0, 50, 0));
}

TEST_F(MapHexDataTest, TransferDoorAndPartsSurviveARestart) {
    auto door = std::make_shared<TransferDoor>();
    door->MapGuid = "door";
    door->unlocked = true;
    door->lockedIndex = 2;
    door->progressDict["marova.matWood"] = 5;
    map->SaveTransferProgress(door);
    auto part = std::make_shared<MapItem>();
    part->MapGuid = "door_part1";
    map->SaveTransferItemProgress(part);
    // The door and its parts go under separate keys, and only the door's record has a lockedIndex.
    EXPECT_EQ(Saved("marova.transfer.door"),
              R"({"door":{"MapGuid":"door","unlocked":true,"progressDict":{"marova.matWood":5},"lockedIndex":2}})");
    EXPECT_EQ(Saved("marova.tranfer.door.item"),
              R"({"door_part1":{"MapGuid":"door_part1","unlocked":false,"progressDict":{}}})");
    Restart();
    ASSERT_NE(map->GetTransferProgress("door"), nullptr);
    EXPECT_EQ(map->GetTransferProgress("door")->lockedIndex, 2);
    EXPECT_TRUE(map->GetTransferProgress("door")->unlocked);
    ASSERT_NE(map->GetTransferItemProgress("door_part1"), nullptr);
}

TEST_F(MapHexDataTest, UnreadableProgressIsKeptAsideAndTheMapStartsEmpty) {
    game.Settings().SetObject("marova.hex.progress", "{\"ShallowSea_5\": {broken");
    // This is valid JSON of the wrong kind, an array where an object is expected. It has to be
    // reported like the broken text above, which gives two errors.
    game.Settings().SetObject("marova.city.port", "[1,2]");
    // Clears earlier errors so that the count below belongs to InitData alone.
    game.TakeErrors();
    map->InitData();
    EXPECT_EQ(game.TakeErrors(), 2);
    EXPECT_TRUE(map->GetAllMapItemProgress().empty());
    EXPECT_EQ(game.Settings().GetString("marova.hex.progress.unreadable"), "{\"ShallowSea_5\": {broken");
    map->SaveMapProgress(Tile("ShallowSea_1", 1));
    map->InitData();  // the new value reads; the kept copy is never overwritten
    EXPECT_EQ(game.Settings().GetString("marova.hex.progress.unreadable"), "{\"ShallowSea_5\": {broken");
    EXPECT_TRUE(map->GetAllMapItemProgress().contains("ShallowSea_1"));
}

TEST_F(MapHexDataTest, MapDescriptionFiles) {
    MapHexDataComponent::SetPackagedDataFolder((game.AssetFolder() / "Data").string());
    game.WriteAsset("Data/HexMapShallowSea.json",
                    R"({"ShallowSea_1":{"Guid":"ShallowSea_1","MapId":101,"Position":{"x":0,"y":50,"z":0},
                        "Rotation":{"x":0,"y":0,"z":0,"w":1},"Scale":{"x":1,"y":1,"z":1},
                        "conditions":[{"matId":1002,"unlockNumber":40}],"preunlockHexIds":["ShallowSea_0"],
                        "RelateGuid":null,"ExtraRelateGuids":["part_a"]}})");
    game.WriteAsset("Data/HexMapDeepSea.json", "{ nope");
    auto tiles = map->GetRawMapData(EnumCity::ShallowSea);
    ASSERT_NE(tiles, nullptr);
    const HexItemInfo* t = tiles->Find("ShallowSea_1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->MapId, 101);
    EXPECT_EQ(t->Position, engine::Vector3(0, 50, 0));
    ASSERT_EQ(t->conditions.size(), 1u);
    EXPECT_EQ(t->conditions[0].matId, EnumMaterial::Coral);
    EXPECT_EQ(t->conditions[0].unlockNumber, 40);
    // A JSON null has to arrive as an empty optional, not as an empty string.
    EXPECT_FALSE(t->RelateGuid.has_value());
    EXPECT_EQ(t->ExtraRelateGuids, std::vector<std::string>{"part_a"});
    game.TakeErrors();
    EXPECT_EQ(map->GetRawMapData(EnumCity::DeepSea), nullptr);
    EXPECT_EQ(game.TakeErrors(), 1);
    // A region without a file gives null and no error, whereas the unreadable DeepSea file gives
    // null and one error.
    EXPECT_EQ(map->GetRawMapData(EnumCity::StormSea), nullptr);
    EXPECT_EQ(game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
