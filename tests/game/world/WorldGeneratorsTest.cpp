/*
 * Builds small worlds from prefab text, calls GenEntity on the generator components in them, and
 * checks what reaches the entity logics, the map data and the event system. The fixture owns the
 * game and its map component, and Make turns JSON text into live objects. Showing an entity takes
 * frames, so the tests run some between GenEntity and reading ProbeLogic::Shown(). Probe logics
 * and entity rows are set up before the generators are called. The Area test calls no generator:
 * one frame is enough for its components to do their work.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../common/GameFixture.h"
#include "../common/WorldProbe.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Prefab.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/actions/ActionData.h"
#include "game/data/CombatRows.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/ADGen.h"
#include "game/world/Area.h"
#include "game/world/CityGen.h"
#include "game/world/EntityExtension.h"
#include "game/world/HexGen.h"
#include "game/world/MapHexDataComponent.h"
#include "game/world/MatGen.h"
#include "game/world/MonsterGen.h"

namespace Marova {
namespace {

// The member order matters: game is constructed before the constructor body adds the map component
// to it. The map pointer is a plain one into that game, so it is usable only while the fixture
// lives.
struct GeneratorTest : ::testing::Test {
    test::GameFixture game;
    MapHexDataComponent* map = nullptr;

    GeneratorTest() {
        map = game.Add<MapHexDataComponent>();
        // InitData runs here so that every test body starts with map data ready for city and port
        // state.
        map->InitData();
    }
    // One object (with children) from template text, instantiated in the world.
    engine::GameObject* Make(const std::string& text) {
        std::string error;
        auto prefab = engine::Prefab::FromText(text, "GeneratorTest.json", &error);
        // EXPECT is used because gtest's fatal assertions need a void function. Bad template text
        // therefore records the parser's message, and the caller gets null and has to check it
        // before going on.
        EXPECT_TRUE(prefab) << error;
        return prefab ? game.World().Instantiate(*prefab) : nullptr;
    }
};

// The kind is looked up by the text before the first underscore, or by the whole name if there is
// none: "Fish_Extra_0_3" gives Fish and "Ice" gives Iceberg.
TEST(MatGenKinds, FirstNameSegmentPicksLogicAndMaterial) {
    struct Case {
        const char* name;
        const char* logic;  // null: nothing is shown
        EnumMaterial material;
    };
    // The null rows fix the limits of the match. It is case-sensitive ("coral_1"), takes the whole
    // segment ("Reefs_1") and does not go by material name: "Reef_1" yields Stone, but "Stone_0"
    // yields nothing.
    const Case cases[] = {
        {"Wood_0_1", "CommonMat", EnumMaterial::Wood},   {"Coral_3_3", "Coral", EnumMaterial::Coral},
        {"Petrol_2", "CommonMat", EnumMaterial::Petrol}, {"Fish_Extra_0_3", "Fish", EnumMaterial::Fish},
        {"Reef_1", "Reef", EnumMaterial::Stone},         {"Treasure_0", "CoinBox", EnumMaterial::Coin},
        {"Ice", "Iceberg", EnumMaterial::Ice},           {"coral_1", nullptr, EnumMaterial::None},
        {"Reefs_1", nullptr, EnumMaterial::None},        {"Stone_0", nullptr, EnumMaterial::None},
        {"", nullptr, EnumMaterial::None},
    };
    for (const Case& c : cases) {
        const MatGen::Kind* kind = MatGen::KindOf(c.name);
        // For a name that shows nothing, a null kind is the whole result, so the material in that
        // row is never compared.
        if (!c.logic) {
            EXPECT_EQ(kind, nullptr) << c.name;
            continue;
        }
        // Fatal, because the next two checks dereference kind.
        ASSERT_NE(kind, nullptr) << c.name;
        EXPECT_EQ(kind->logic, c.logic) << c.name;
        EXPECT_EQ(kind->material, c.material) << c.name;
    }
}

// Enum members in scene text may be given as a name or as a number. Here dockType 103 reads as
// WeaponDock1 and cityId 104 as BloodSea, while the others are given by name.
TEST_F(GeneratorTest, SceneValuesReadByMemberNameOrNumber) {
    engine::GameObject* root = Make(R"({"name": "gens", "children": [
      {"name": "a", "components": [{"type": "CityGen", "buildType": "SHOP", "dockType": 103, "cityType": "DeepSea"}]},
      {"name": "b", "components": [{"type": "MatGen", "matEntity": "BloodSeaCoinBox", "entityId": "WoodShip"}]},
      {"name": "c", "components": [{"type": "MonsterGen", "monsterId": "Pirate", "monsterEntity": "Pirate"}]},
      {"name": "d", "components": [{"type": "ADGen", "adEntityId": "GG_shanhu"}, {"type": "HexGen", "cityId": 104}]},
      {"name": "e", "components": [{"type": "CityGen", "buildType": "CASTLE"}]}]})");
    ASSERT_TRUE(root);
    // An unknown name costs exactly one error and does not stop the load: object "e" still gets
    // its CityGen, whose buildType is checked to be CITY at the end.
    EXPECT_EQ(game.TakeErrors(), 1);  // "CASTLE"
    auto* city = root->GetTransform()->Find("a")->GetGameObject()->GetComponent<CityGen>();
    EXPECT_EQ(city->buildType, BuildType::SHOP);
    EXPECT_EQ(city->dockType, EnumDock::WeaponDock1);
    EXPECT_EQ(city->cityType, EnumCity::DeepSea);
    auto* mat = root->GetTransform()->Find("b")->GetGameObject()->GetComponent<MatGen>();
    // Compared as a number to tie the name BloodSeaCoinBox to its entity id, 912.
    EXPECT_EQ(static_cast<int>(mat->matEntity), 912);
    EXPECT_EQ(mat->entityId, EnumEntity::WoodShip);
    auto* monster = root->GetTransform()->Find("c")->GetGameObject()->GetComponent<MonsterGen>();
    EXPECT_EQ(monster->monsterId, EnumMonster::Pirate);
    EXPECT_EQ(static_cast<int>(monster->monsterEntity), 109);
    engine::GameObject* d = root->GetTransform()->Find("d")->GetGameObject();
    EXPECT_EQ(d->GetComponent<ADGen>()->adEntityId, EnumEntity::GG_shanhu);
    EXPECT_EQ(d->GetComponent<HexGen>()->cityId, EnumCity::BloodSea);
    EXPECT_EQ(root->GetTransform()->Find("e")->GetGameObject()->GetComponent<CityGen>()->buildType, BuildType::CITY);
}

// Two sources are combined here. The entity type comes from the scene values, and the material
// comes from the object's name.
TEST_F(GeneratorTest, MatGenWithoutMatEntityUsesEntityIdAndUnknownKindsShowNothing) {
    // Both logic names and both entity rows are supplied, so the second object stays hidden
    // because of its name "Rock_0" and not for want of a logic or a row.
    test::ProbeLogics probes({"CommonMat", "Reef"});
    test::AddEntityRows(game, {{180, "WoodShip"}, {105, "Reef"}});
    engine::GameObject* root = Make(R"({"name": "part", "children": [
      {"name": "Wood_0_0", "position": [0, 73, 0], "components": [{"type": "MatGen", "entityId": "WoodShip"}]},
      {"name": "Rock_0", "components": [{"type": "MatGen", "matEntity": "Reef"}]}]})");
    for (engine::Transform* child : root->GetTransform()->Children())
        child->GetGameObject()->GetComponent<MatGen>()->GenEntity(103);
    // Gives the show requests time to finish before the list is read.
    game.Frames(2);
    ASSERT_EQ(test::ProbeLogic::Shown().size(), 1u);
    auto wood = std::dynamic_pointer_cast<MatEntityData>(test::ProbeLogic::Shown()[0]);
    ASSERT_TRUE(wood);
    // With no matEntity in the template, the type falls back to entityId: WoodShip, row 180. The
    // DataId below comes from "Wood", the first segment of the name.
    EXPECT_EQ(wood->TypeId, 180);
    EXPECT_EQ(wood->DataId, static_cast<int>(EnumMaterial::Wood));
    EXPECT_EQ(wood->mapId, 103);
    // The data points back at the object that generated it and carries that object's position, so
    // the entity appears where the generator stands.
    EXPECT_EQ(wood->target.Get(), root->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(wood->Position, engine::Vector3(0, 73, 0));
}

TEST_F(GeneratorTest, CityGenBuildsByTypeAndReportsTheAction) {
    engine::GameObject* role = game.World().CreateGameObject("role");
    engine::GameObject* body = game.World().CreateGameObject("puppet", role->GetTransform());
    // Only the puppet child is moved and the role stays put, so the port position checked below
    // shows that the body's pose is the one recorded.
    body->GetTransform()->SetPosition({0, 0, 73.5f});
    engine::GameObject* root = Make(R"({"name": "City_1", "children": [
      {"name": "city", "components": [{"type": "CityGen", "buildType": "CITY", "cityType": "DeepSea"}]},
      {"name": "shop", "components": [{"type": "CityGen", "buildType": "SHOP"}]},
      {"name": "dock", "components": [{"type": "CityGen", "buildType": "DOCK", "dockType": "HeroDock1"}]}]})");
    struct Heard {
        EnumActionType type;
        EnumCity city;
        int buildId;
        BuildType buildType;
    };
    std::vector<Heard> heard;
    // The handler copies the fields it needs while it runs, so the later checks do not depend on
    // how long the event arguments or their action data live.
    GameEntry::Event->Subscribe(PlayerActionEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        auto& a = static_cast<const PlayerActionEventArgs&>(e);
        heard.push_back({a.actionType, a.actionData->cityId, a.actionData->buildId, a.actionData->buildType});
    });
    // Children are visited in template order, city, shop, dock, which fixes the meaning of
    // heard[0] to heard[2].
    for (engine::Transform* child : root->GetTransform()->Children())
        child->GetGameObject()->GetComponent<CityGen>()->GenEntity(102);
    // The city recorded the hero's pose as the region's port; a second city keeps the first port.
    ASSERT_NE(map->GetCityPortState(EnumCity::DeepSea), nullptr);
    EXPECT_EQ(map->GetCityPortState(EnumCity::DeepSea)->Position, engine::Vector3(0, 0, 73.5f));
    EXPECT_EQ(map->GetCurrentCity(), EnumCity::DeepSea);
    EXPECT_TRUE(map->IsCityUnlocked(EnumCity::DeepSea));
    // The body moves before the city is generated again. Without the move, a port that was
    // overwritten would look the same as one that was kept.
    body->GetTransform()->SetPosition({73.5f, 0, 0});
    root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<CityGen>()->GenEntity(102);
    EXPECT_EQ(map->GetCityPortState(EnumCity::DeepSea)->Position, engine::Vector3(0, 0, 73.5f));
    game.Frames(2);
    // Three children plus the repeated city: generating a city that is already unlocked still
    // reports an action.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, EnumActionType::unLockCity);
    // City and shop report the map id given to GenEntity, 102, as their build id. The dock reports
    // the number of its dockType instead.
    EXPECT_EQ(heard[0].buildId, 102);
    EXPECT_EQ(heard[1].type, EnumActionType::unLockShop);
    EXPECT_EQ(heard[1].buildId, 102);
    EXPECT_EQ(heard[1].buildType, BuildType::SHOP);
    EXPECT_EQ(heard[2].type, EnumActionType::unLockDock);
    EXPECT_EQ(heard[2].buildId, static_cast<int>(EnumDock::HeroDock1));
    // The shop and dock templates name no city, yet their actions carry the region too.
    for (const Heard& h : heard) EXPECT_EQ(h.city, EnumCity::DeepSea);

    // Without a hero body the region is still unlocked, with no port.
    game.World().DestroyImmediate(role);
    // Here 103 stands for StormSea, a region no generator has touched so far, so its unlocked
    // state can come only from this call.
    CityGen::SetCityPort(103);
    EXPECT_TRUE(map->IsCityUnlocked(EnumCity::StormSea));
    EXPECT_EQ(map->GetCityPortState(EnumCity::StormSea), nullptr);
}

// The checks follow a timeline at 60 frames a second: the surface has data straight after
// GenEntity, is unchanged after 30 frames and has been rebuilt after 65.
TEST_F(GeneratorTest, MonsterGenShowsWithItsRowBakesItsSurfaceAndRebuildsItASecondLater) {
    test::ProbeLogics probes({"EntityMonster", "EntityPirate"});
    test::AddEntityRows(game, {{150, "Snakehead"}});
    // The id 101 is what the monster data must carry as DataId and in its row, and 150 is the
    // entity row added just above. Without this row nothing would be shown, as the last part of
    // the test checks for Shark.
    ASSERT_TRUE(game.AddRows("Monster", "\t101\tSnakehead\tSnakehead\t150\tFish\t0\t1\t30\tCoin,20\t8\t1\t3\t1.5\t12\t20\t3.5\t60\t0\n"));
    // The patrol plane gives the surface ground to bake. With buildOnStart false, the data found
    // later comes from GenEntity and not from the surface's own start.
    engine::GameObject* gen = Make(R"({"name": "Monster_0_0", "position": [0, 73, 0], "components": [
      {"type": "MonsterGen", "monsterId": "Snakehead", "monsterEntity": "Snakehead"},
      {"type": "NavMeshSurface", "collectObjects": "Children", "buildOnStart": false},
      {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer"}],
      "children": [{"name": "patrol", "scale": [2.4, 1, 2.4], "components": [{"type": "MeshFilter", "mesh": "Plane"}]}]})");
    ASSERT_TRUE(gen);
    // The generator's own mesh is hidden during this first frame, before anything has been
    // generated.
    game.Frame();
    EXPECT_FALSE(gen->GetComponent<engine::MeshRenderer>()->Enabled());
    auto* surface = gen->GetComponent<engine::NavMeshSurface>();
    gen->GetComponent<MonsterGen>()->GenEntity(102);
    // The monster has ground at once, not only after the rebuild.
    EXPECT_TRUE(surface->HasData());
    // HasData is true after both the first bake and the rebuild, so only a change of version can
    // tell them apart.
    const std::uint64_t first = surface->DataVersion();
    game.Frames(30);  // half a second
    ASSERT_EQ(test::ProbeLogic::Shown().size(), 1u);
    auto monster = std::dynamic_pointer_cast<MonsterEntityData>(test::ProbeLogic::Shown()[0]);
    // Fatal for both pointers, since the checks below read through monsterInfo.
    ASSERT_TRUE(monster && monster->monsterInfo);
    EXPECT_EQ(monster->monsterInfo->Id(), 101);
    EXPECT_EQ(monster->DataId, 101);
    EXPECT_EQ(monster->mapId, 102);
    EXPECT_EQ(surface->DataVersion(), first);
    // 30 + 35 = 65 frames, a little over one second, so the delayed rebuild must have happened by
    // now.
    game.Frames(35);
    EXPECT_TRUE(surface->HasData());
    EXPECT_NE(surface->DataVersion(), first);

    // No row: nothing shown, nothing rebuilt.
    surface->RemoveData();
    gen->GetComponent<MonsterGen>()->monsterId = EnumMonster::Shark;
    gen->GetComponent<MonsterGen>()->GenEntity(102);
    // 70 frames is more than the one-second delay, long enough for an unwanted rebuild to show up.
    game.Frames(70);
    EXPECT_EQ(test::ProbeLogic::Shown().size(), 1u);
    EXPECT_FALSE(surface->HasData());
}

// A door generator shows at most one door however often it is called, both while the first request
// is loading and once the door is there.
TEST_F(GeneratorTest, HexGenShowsOneDoorAndADGenItsOffer) {
    test::ProbeLogics probes({"EntityTransferDoor", "EntityAD"});
    test::AddEntityRows(game, {{127, "HexMapItem"}, {129, "GG_shanhu"}});
    engine::GameObject* root = Make(R"({"name": "gens", "children": [
      {"name": "Door_0_0", "position": [0, 73, 0], "components": [{"type": "HexGen", "cityId": "BloodSea"}]},
      {"name": "AD_0_0", "components": [{"type": "ADGen", "adEntityId": "GG_shanhu"}]}]})");
    auto* door = root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<HexGen>();
    door->GenEntity(104);
    door->GenEntity(104);  // still loading: ignored
    // These frames separate the two ignored cases: the call before them meets a door still
    // loading, the call after them a door already shown.
    game.Frames(2);
    door->GenEntity(104);  // shown: ignored
    root->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<ADGen>()->GenEntity(101);
    game.Frames(2);
    // Three door calls and one offer give two entries. The offer was requested after the door had
    // been shown, so the door is at index 0.
    ASSERT_EQ(test::ProbeLogic::Shown().size(), 2u);
    auto doorData = std::dynamic_pointer_cast<EntityDataFollower>(test::ProbeLogic::Shown()[0]);
    ASSERT_TRUE(doorData);
    EXPECT_EQ(doorData->Id, 888);
    EXPECT_EQ(doorData->DataId, static_cast<int>(EnumHexType::TransferDoor));
    // The door follows the generator's transform, whereas the offer's data holds the generating
    // object as its target.
    EXPECT_EQ(doorData->Follow.Get(), door->GetTransform());
    auto ad = std::dynamic_pointer_cast<ADEntityData>(test::ProbeLogic::Shown()[1]);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->TypeId, static_cast<int>(EnumEntity::GG_shanhu));
    EXPECT_EQ(ad->target.Get(), root->GetTransform()->GetChild(1)->GetGameObject());
}

TEST_F(GeneratorTest, AreaGivesRegionTilesCollidersAndMergesTheRest) {
    // The layer needs its name before the frame runs, because the merged object is checked to be
    // on "HexItem" by name.
    game.World().GetLayers().SetName(9, "HexItem");
    // An empty root, under which the merged object is later looked up as "HexCombine/Land".
    Make(R"({"name": "HexCombine"})");
    // Two areas under "Earth" take different paths. The one with a cityID keeps its tiles and
    // gives each a collider, and the one with "None" is merged into a single object that takes the
    // area's red colour.
    Make(R"({"name": "Earth", "children": [
      {"name": "ShallowSea", "components": [{"type": "Area", "cityID": "ShallowSea"}], "children": [
        {"name": "ShallowSea_0", "components": [{"type": "MeshFilter", "mesh": "HexPrism"}]},
        {"name": "ShallowSea_1", "components": [{"type": "MeshFilter", "mesh": "HexPrism"}]}]},
      {"name": "Land", "components": [{"type": "Area", "cityID": "None"}, {"type": "MeshRenderer", "color": [1, 0, 0, 1]}],
       "children": [
        {"name": "Land_0", "position": [0, 73, 0], "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer"}]},
        {"name": "Land_1", "position": [0, -73, 0], "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer"}]}]}]})");
    Make(R"({"name": "Loose", "components": [{"type": "Area", "cityID": "None"}], "children": [{"name": "x"}]})");
    game.Frame();
    for (const char* tile : {"Earth/ShallowSea/ShallowSea_0", "Earth/ShallowSea/ShallowSea_1"})
        EXPECT_NE(engine::GameObject::Find(tile)->GetComponent<engine::MeshCollider>(), nullptr) << tile;
    EXPECT_EQ(engine::GameObject::Find("Earth/Land/Land_0")->GetComponent<engine::MeshCollider>(), nullptr);
    // The source tiles stop drawing once they are merged, otherwise each would be drawn twice.
    EXPECT_FALSE(engine::GameObject::Find("Earth/Land/Land_0")->GetComponent<engine::MeshRenderer>()->Enabled());
    engine::GameObject* merged = engine::GameObject::Find("HexCombine/Land");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->LayerName(), "HexItem");
    ASSERT_NE(merged->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(merged->GetComponent<engine::MeshRenderer>()->color, engine::Color(1, 0, 0, 1));
    auto mesh = merged->GetComponent<engine::MeshFilter>()->GetMesh();
    ASSERT_TRUE(mesh);
    // Two boxes went in, so twice the triangles of one box must come out, with none dropped or
    // shared.
    EXPECT_EQ(mesh->TriangleCount(), 2 * engine::Mesh::Primitive("Box")->TriangleCount());
    // The tile positions are baked into the vertices: a unit box centred at y = 73 reaches 73.5,
    // and the one at -73 reaches down to -73.5.
    EXPECT_NEAR(mesh->LocalBounds().max.y, 73.5f, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds().min.y, -73.5f, 1e-4f);
    // Not under "Earth": nothing.
    EXPECT_EQ(engine::GameObject::Find("HexCombine/Loose"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Loose/x")->GetComponent<engine::MeshCollider>(), nullptr);
}

}  // namespace
}  // namespace Marova
