/*
 * Checks how a paid sea tile takes material from the hero's bag, saves what was paid, opens, and
 * comes back after a restart. The fixture tests build a small world by hand, show tiles through
 * Show, pass the hero's collider to TriggerEnter directly and count frames until progressDict
 * changes. The last test boots the game from a private copy of the assets, where the hero's body
 * has to sail into the tile itself. Table rows and assets must be in place before a tile is shown,
 * because showing is what loads them. Results are read back from the bag, the saved settings, the
 * heard events and the world's objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../common/GameFixture.h"
#include "../common/WorldProbe.h"
#include "BarWorld.h"
#include "BootedWorld.h"
#include "tests/common/TempPath.h"
#include "engine/core/Log.h"
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/sound/SoundManager.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityHexItem.h"
#include "game/world/HexBarComponent.h"
#include "game/world/HexBarItem.h"
#include "game/actions/UIItem.h"
#include "game/data/DataTableExtension.h"
#include "game/data/TableCompiler.h"
#include "engine/ui/Text.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {
namespace {

// Binary mode keeps the bytes as they are on disk, which the mp3 copies need. A file that cannot
// be opened gives an empty string, not an error, so callers notice it only by what they fail to
// find.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EntityUnlockableRules, CostTextAndStepShare) {
    std::vector<UnlockCondition> out;
    std::string error;
    // Blanks around names, numbers and separators are dropped, and a material may be given by name
    // or by number: 1004 comes back as Stone.
    ASSERT_TRUE(EntityUnlockable::ParseCondition(" Coral,200; Wood , 120 ;1004,7 ", out, error)) << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].matId, EnumMaterial::Coral);
    EXPECT_EQ(out[0].unlockNumber, 200);
    EXPECT_EQ(out[1].matId, EnumMaterial::Wood);
    EXPECT_EQ(out[1].unlockNumber, 120);
    EXPECT_EQ(out[2].matId, EnumMaterial::Stone);
    // One string each for a missing amount, an unknown name, an amount that is no number and a
    // trailing separator. The list still holds three entries when the loop starts, and "Coral,3;"
    // begins with a good pair, so the empty check shows that a failure leaves no partial result.
    for (const char* bad : {"Coral", "Gold,3", "Coral,x", "Coral,3;"}) {
        EXPECT_FALSE(EntityUnlockable::ParseCondition(bad, out, error)) << bad;
        EXPECT_TRUE(out.empty());
    }
    struct Case {
        int cost, share;
    };
    // A share is 2.5% of the cost rounded up: 30 gives 0.75 and so 1, 41 gives 1.025 and so 2.
    // 0.025 has no exact float form, so 40, 200 and 1000 check that rounding error does not push a
    // whole share up by one. A cost of 0 has a share of 0.
    for (Case c : {Case{200, 5}, Case{30, 1}, Case{40, 1}, Case{1000, 25}, Case{25, 1}, Case{41, 2}, Case{0, 0}})
        EXPECT_EQ(EntityUnlockable::StepShare(0.025f, c.cost), c.share) << c.cost;
}

// A small world with the map's progress, a bag, the panel bar and a hero collider. The show*
// fields are read by Show, so a test that wants another place, turn or size sets them before
// calling it.
struct EntityHexItemTest : ::testing::Test {
    test::GameFixture game;
    MapHexDataComponent* map = nullptr;
    PlayerMaterial* bag = nullptr;
    engine::Collider* hero = nullptr;
    HexBarComponent* panels = nullptr;
    // Guids of the tiles whose opening event was heard, in the order of arrival.
    std::vector<std::string> opened;
    // 72.9 is also the radius of the globe in the sea test, so by default a tile stands at the
    // sphere's top.
    engine::Vector3 showAt{0, 72.9f, 0};
    engine::Quaternion showRotation{1, 0, 0, 0};
    engine::Vector3 showScale{1};

    EntityHexItemTest() {
        game.AddRows("Material", "\t1002\tCoral\tCoral\t1\t0\t6\t\tReef\t0\tCoral\t1\tCoral\n");
        // 127 is the type id Show passes for its tiles; the row leads from it to the HexItem asset
        // written next.
        game.AddRows("Entity", "\t127\tHexMapItem\tHexMapItem\tHex/HexItem\tHex\n");
        // The entry is a child object with a trigger collider and a Trigger component. A test that
        // needs another shape writes the same path again before its first Show.
        game.WriteAsset("Assets/Main/Entities/Hex/HexItem.json",
                        R"({"name": "HexItem", "children": [{"name": "entry", "components": [
                              {"type": "SphereCollider", "isTrigger": true, "radius": 2}, {"type": "Trigger"}]}]})");
        // The tile's payment and opening sounds, as built.
        GameEntry::Sound->AddSoundGroup("Sound", 4);
        for (const char* sound : {"Unlocking", "Unlock"}) {
            const std::string path = std::string("Assets/Main/Sounds/Sound/") + sound + ".mp3";
            game.WriteAsset(path, ReadAll(std::filesystem::path(MAROVA_ASSET_DIR) / path));
        }
        panels = test::AddBar<HexBarComponent>(game, test::LoadBarCanvas(game.World()), "HexBar", "HexBarItem");
        map = game.Add<MapHexDataComponent>();
        // The progress has to be set up before a tile is shown, since Show looks up the saved
        // entry for its guid.
        map->InitData();
        bag = game.Add<PlayerMaterial>();
        bag->initMaterial();
        engine::GameObject* body = game.World().CreateGameObject("puppet");
        // The tile is entered by the hero's layer, 6; the city test in EntityModelTest.cpp shows a
        // collider on layer 7 being ignored.
        body->SetLayer(6);
        hero = body->AddComponent<engine::SphereCollider>();
        // The cast needs no check because the subscription is for this event's id alone. Only the
        // guid is copied out, so nothing of the event has to outlive the call.
        GameEntry::Event->Subscribe(UnlockHexEventArgs::EventId(), [this](void*, const framework::GameEventArgs& e) {
            opened.push_back(static_cast<const UnlockHexEventArgs&>(e).hexSummary->guid);
        });
    }

    // Builds the record for one Coral tile and returns its logic, or null if the entity is not
    // there after two frames. An empty pre list makes a tile that can be paid at once; otherwise
    // each guid in it must be open first.
    EntityHexItem* Show(const std::string& guid, int cost, std::vector<std::string> pre = {}) {
        auto data = std::make_shared<HexItemEntityData>(EntityExtension::GenerateSerialId(), 127);
        data->rawHexItemInfo.Guid = guid;
        data->rawHexItemInfo.MapId = 101;
        data->rawHexItemInfo.conditions = {{EnumMaterial::Coral, cost}};
        data->rawHexItemInfo.preunlockHexIds = std::move(pre);
        data->rawHexItemInfo.RelateGuid = "Coral_0";
        data->rawHexItemInfo.Scale = showScale;
        data->Position = showAt;
        data->Rotation = showRotation;
        const MapHexItemPtr* saved = map->GetAllMapItemProgress().Find(guid);
        // A guid with saved progress continues from it. For a new guid the record carries null,
        // and the tile has its own mapHexItem by the time Paid reads it.
        data->mapHexItem = saved ? *saved : nullptr;
        EntityExtension::ShowEntity<EntityHexItem>(data);
        // Showing is not finished when the call returns, so the entity is looked up only after
        // these frames.
        game.Frames(2);
        framework::Entity* e = EntityExtension::GetGameEntity(data->Id);
        return e ? static_cast<EntityHexItem*>(e->Logic()) : nullptr;
    }
    int Paid(EntityHexItem* tile) {
        // The key is missing until something has been paid for the material, which counts as 0.
        const std::int32_t* v = tile->mapHexItem->progressDict.Find(MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral));
        return v ? *v : 0;
    }
    // Frames of 1/100 s until the paid amount changes (at most two seconds); their count.
    int FramesToNextStep(EntityHexItem* tile) {
        // The amount is taken at the call and the count starts at 1, so a 0.3 s wait reads as 30
        // and a share paid in the very next frame as 1. -1 means that nothing was paid.
        int before = Paid(tile);
        for (int i = 1; i <= 200; ++i) {
            game.Frame(0.01f);
            if (Paid(tile) != before) return i;
        }
        return -1;
    }
};

TEST_F(EntityHexItemTest, PaysFivePerStepSavesEachStepAndOpensAfterForty) {
    bag->AddMaterial(EnumMaterial::Coral, 1000);
    // The burst has to exist under this path before the tile opens, because the test ends by
    // asking for zero errors.
    game.WriteAsset("Assets/TX/Particles/TX_Scenes/TX_JieSuo.json",
                    R"({"name": "burst", "components": [{"type": "ParticleSystem", "duration": 0.5, "loop": false}]})");
    engine::GameObject* earth = game.World().CreateGameObject("Earth");
    engine::GameObject* region = game.World().CreateGameObject("ShallowSea", earth->GetTransform());
    // The cover is a separate object named after the tile's guid, below its region and Earth, the
    // same path the boot test uses for ShallowSea_0. With another name or parent the tile would
    // open without moving it.
    engine::GameObject* cover = game.World().CreateGameObject("ShallowSea_5", region->GetTransform());
    cover->GetTransform()->SetPosition({0, 73, 0});
    cover->GetTransform()->SetLocalScale({4, 1, 4});
    auto* coverCollider = cover->AddComponent<engine::BoxCollider>();
    EntityHexItem* tile = Show("ShallowSea_5", 200);
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->IsValid());
    // Kept apart because the entity is gone by the time the id is checked.
    const int id = tile->Id();
    tile->TriggerEnter(hero);
    // 0.3 s at 0.01 s a frame is 30 frames; the two extra allow for float error in the summed
    // time.
    int first = FramesToNextStep(tile);
    EXPECT_GE(first, 30);
    EXPECT_LE(first, 32);
    EXPECT_EQ(Paid(tile), 5);
    // The settings already hold the 5 in the frame that paid it, so leaving the game between steps
    // loses nothing.
    EXPECT_NE(game.Settings().GetObject(MapHexDataComponent::MapProgressKey).find("\"marova.matCoral\":5"),
              std::string::npos);
    // Twelve steps, leave, come back: a new 0.3 s wait, then on from the saved amount.
    for (int i = 1; i < 12; ++i) EXPECT_LE(FramesToNextStep(tile), 11);
    // The first step and the eleven of the loop, at 5 each, make 60.
    EXPECT_EQ(Paid(tile), 60);
    tile->TriggerExit(hero);
    // Half a second is longer than both the first wait and the gap between steps, so a payment
    // that went on after the exit would show here.
    game.Frames(50, 0.01f);
    EXPECT_EQ(Paid(tile), 60);
    tile->TriggerEnter(hero);
    EXPECT_GE(FramesToNextStep(tile), 30);
    EXPECT_EQ(Paid(tile), 65);
    while (Paid(tile) < 200) ASSERT_GT(FramesToNextStep(tile), 0);
    // 1000 less the tile's 200: the last step does not take more than the cost.
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coral), 800);
    EXPECT_TRUE(map->CheckHexItemUnlockedOrNot("ShallowSea_5"));
    // The cover pops, dips and bursts (0.3 s), then the tile goes; the cover sinks in 0.5 s more.
    game.Frames(3, 0.01f);
    // The cover stops blocking as soon as the tile is paid, while the event and the tile's removal
    // wait for the burst.
    EXPECT_FALSE(coverCollider->Enabled());
    EXPECT_TRUE(opened.empty());
    game.Frames(40, 0.01f);
    EXPECT_EQ(opened, (std::vector<std::string>{"ShallowSea_5"}));
    EXPECT_FALSE(GameEntry::Entity->HasEntity(id));
    game.Frames(60, 0.01f);
    // 36.45 is half of 72.9, so the cover ends halfway between the surface and the centre. The 103
    // frames run since the last payment cover both the 0.3 s and the 0.5 s.
    EXPECT_LT(glm::distance(cover->GetTransform()->Position(), engine::Vector3(0, 36.45f, 0)), 1e-3f);
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(EntityHexItemTest, MissingMaterialPaysNothingAndKeepsTheProgress) {
    // The bag holds less than the cost of 30. A share of 30 is 1, so ten steps are paid before the
    // bag is empty.
    bag->AddMaterial(EnumMaterial::Coral, 10);
    std::vector<int> arrows;
    GameEntry::Event->Subscribe(ShowArrowEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        arrows.push_back(static_cast<const ShowArrowEventArgs&>(e).dataId);
    });
    EntityHexItem* tile = Show("ShallowSea_6", 30);
    ASSERT_TRUE(tile);
    tile->TriggerEnter(hero);
    // Three seconds: 0.3 s of waiting, about one second for the ten shares, and the rest spent on
    // steps that find nothing to pay.
    game.Frames(300, 0.01f);
    EXPECT_EQ(Paid(tile), 10);
    EXPECT_EQ(tile->m_preArrowMatId, EnumMaterial::Coral);
    // About twenty empty steps: one arrow towards coral; the tip came with the first of them and
    // the next is due only after forty more.
    EXPECT_EQ(arrows, (std::vector<int>{ShowArrowEventArgs::GetDataIdWithMatId(EnumMaterial::Coral)}));
    // Forty steps of 0.1 s are 4 s, so a value between these bounds shows a tip timer that is
    // running and has not come due again.
    EXPECT_GT(tile->m_tipTs, 0.5f);
    EXPECT_LT(tile->m_tipTs, 4.f);
    EXPECT_FALSE(tile->mapHexItem->unlocked);
    EXPECT_TRUE(opened.empty());
    game.Restart();
    // Only map is renewed after the restart. The new component has nothing but the settings to
    // read from, so finding 10 below proves that the part payment was saved.
    map = game.Add<MapHexDataComponent>();
    map->InitData();
    const MapHexItemPtr* saved = map->GetAllMapItemProgress().Find("ShallowSea_6");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*(*saved)->progressDict.Find(MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral)), 10);
}

TEST_F(EntityHexItemTest, EntryWaitsForPrerequisitesAndOpensWhenTheyDo) {
    // Saved before either tile is shown, so both find ShallowSea_0 already open.
    auto done = std::make_shared<MapHexItem>();
    done->MapGuid = "ShallowSea_0";
    done->unlocked = true;
    map->SaveMapProgress(done);
    EntityHexItem* open = Show("ShallowSea_1", 10, {"ShallowSea_0"});
    EntityHexItem* waiting = Show("ShallowSea_2", 10, {"ShallowSea_0", "ShallowSea_1"});
    ASSERT_TRUE(open && waiting);
    EXPECT_TRUE(open->IsValid());
    // A tile with nothing left to wait for does not listen for openings; the one still short of a
    // prerequisite does.
    EXPECT_FALSE(open->m_subEvent);
    EXPECT_FALSE(waiting->IsValid());
    EXPECT_TRUE(waiting->m_subEvent);

    // ShallowSea_0 was open before the tile was shown, so hearing of it again must not count as
    // the second of the two.
    auto summary = std::make_shared<HexSummary>();
    summary->guid = "ShallowSea_0";
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(summary));
    game.Frame();
    EXPECT_FALSE(waiting->IsValid());  // one of two
    auto second = std::make_shared<HexSummary>();
    second->guid = "ShallowSea_1";
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(second));
    GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(second));  // heard once
    // Fired events are given a frame to arrive before the tile is looked at.
    game.Frame();
    EXPECT_TRUE(waiting->IsValid());
    // Each guid stands in the list once, although both were reported more than once in saved
    // progress and events.
    EXPECT_EQ(waiting->mapHexItem->unlockedPreHex, (std::vector<std::string>{"ShallowSea_0", "ShallowSea_1"}));
    EXPECT_NE(game.Settings().GetObject(MapHexDataComponent::MapProgressKey).find(R"("unlockedPreHex":["ShallowSea_0","ShallowSea_1"])"),
              std::string::npos);
}

// Each paid share flies from the hero to the tile as a chip of that material.
TEST_F(EntityHexItemTest, APaidShareSendsAChipFromTheHero) {
    // Has to exist before the hero and the chip are shown; the records of shown chips are read
    // back from it by type id.
    test::ProbeLogics probes{{"CoralChip", "Player"}};
    game.AddRows("Entity", "\t250\tCoralChip\tCoralChip\tWorld/CoralChip\tWorld\n\t999\tPlayer\tPlayer\tWorld/Player\tWorld\n");
    game.WriteAsset("Assets/Main/Entities/World/CoralChip.json", R"({"name": "CoralChip"})");
    game.WriteAsset("Assets/Main/Entities/World/Player.json", R"({"name": "Player"})");
    // Joins material 1002, Coral, to entity type 250, the chip's row above.
    game.AddRows("EntityParticle", "\t4\t1002\t109\t250\t0\t0\t1\n");
    auto heroData = std::make_shared<EntityData>(EntityExtension::PlayerEntityId(), 999);
    // Ten units away from the tile, so that the chip's start and target cannot be mistaken for
    // each other.
    heroData->Position = {0, 73, 10};
    EXPECT_TRUE(EntityExtension::ShowEntityIfKnown("Player", heroData));
    bag->AddMaterial(EnumMaterial::Coral, 100);
    EntityHexItem* tile = Show("ShallowSea_3", 80);
    ASSERT_TRUE(tile);
    tile->TriggerEnter(hero);
    ASSERT_GT(FramesToNextStep(tile), 0);
    game.Frames(2);
    auto chips = test::ProbeLogics::OfType<CoralChipEntityData>(250);
    // A cost of 80 makes a share of 2, and the run stops at the first payment: one chip stands for
    // the whole share, not one for each unit.
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0]->m_showType, EnumCoralChipShowType::unlock);
    EXPECT_EQ(chips[0]->Position, engine::Vector3(0, 73, 10));
    EXPECT_EQ(chips[0]->TargetPosition, showAt);
    EXPECT_LT(glm::distance(chips[0]->Offset, engine::Vector3(0, 1, 0)), 1e-6f);
    EXPECT_EQ(game.TakeErrors(), 0);
}

// The panel shows paid/total per material; the tile's panel goes back when it opens and the next
// tile that asks for one gets it.
TEST_F(EntityHexItemTest, APanelGivenBackOnOpeningServesTheNextTile) {
    bag->AddMaterial(EnumMaterial::Coral, 1000);
    EntityHexItem* first = Show("ShallowSea_8", 40);
    ASSERT_TRUE(first);
    // Panels are looked up by the tile's data record, not by the tile or its id.
    HexBarItem* panel = panels->GetActiveHPBarItem(first->m_EntityData.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->Owner()->Offset, engine::Vector3(0, 5, 0));
    EXPECT_EQ(panel->Owner()->Follow.Get(), first->GetTransform());
    first->TriggerEnter(hero);
    ASSERT_GT(FramesToNextStep(first), 0);
    auto* view = panel->listObj->GetChild(0)->GetGameObject()->GetComponent<UIItem>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->materialId, EnumMaterial::Coral);
    // 40 times 0.025 is 1, so one step shows as 1 of "/40".
    EXPECT_EQ(view->m_number, 1);
    EXPECT_EQ(view->tipText->GetText(), "/40");
    while (GameEntry::Entity->HasEntity(first->Id())) game.Frame(0.01f);
    // barItems holds only panels in use. The one given back is switched off but not destroyed,
    // which is why its pointer can still be asked.
    EXPECT_TRUE(panels->barItems.empty());
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    // A tile still waiting for its prerequisite gets the panel, hidden like its entry.
    EntityHexItem* next = Show("ShallowSea_9", 20, {"ShallowSea_7"});
    ASSERT_TRUE(next);
    // The same pointer as before shows that the panel was reused and not built anew.
    EXPECT_EQ(panels->GetActiveHPBarItem(next->m_EntityData.get()), panel);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panels->barItems.size(), 1u);
    EXPECT_EQ(game.TakeErrors(), 0);
}

// The cover stops the hero at its rim: the entry reaches out to the cover's corners (the tile's
// scale), and a pooled instance shown for a small tile is back to the template's size.
TEST_F(EntityHexItemTest, EntryReachesTheCoverRimOfEachTileShown) {
    game.WriteAsset("Assets/Main/Entities/Hex/HexItem.json",
                    R"({"name": "HexItem", "children": [{"name": "Trigger", "components": [
                          {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1.5, 0], "radius": 2.5,
                           "height": 6, "direction": 1}, {"type": "Trigger"}]}]})");
    // Gives null when the entry has no capsule, which the tests below check before reading sizes.
    auto capsule = [](EntityHexItem* tile) { return tile->unlockEntry->GetGameObject()->GetComponent<engine::CapsuleCollider>(); };
    // Width and depth differ to show which one counts: the radius becomes 6.3, the larger.
    showScale = {6.3f, 1, 6.1f};
    EntityHexItem* big = Show("ShallowSea_0", 10);
    ASSERT_TRUE(big && capsule(big));
    EXPECT_FLOAT_EQ(capsule(big)->Radius(), 6.3f);
    // The height is 15.6, centred 1.5 up, so the capsule runs from -6.3 to 9.3. Without the round
    // ends of 6.3 each, the full width is left from 0 to 3.
    EXPECT_FLOAT_EQ(capsule(big)->Height(), 2 * 6.3f + 3);  // full width from the sea to 3 above it
    engine::GameObject* instance = big->GetGameObject();
    EntityExtension::HideEntity(big->GetEntity());
    // The hidden tile needs these frames to go back to the pool; the next Show can then take the
    // same instance.
    game.Frames(2);
    showScale = {1, 1, 1};
    EntityHexItem* small = Show("ShallowSea_1", 10);
    ASSERT_TRUE(small && capsule(small));
    EXPECT_EQ(small->GetGameObject(), instance) << "the pooled instance serves the next tile";
    // A scale of 1 is below the template's 2.5, so the template's size holds. A radius still at
    // 6.3 would mean that the last tile's size had stuck to the pooled object.
    EXPECT_FLOAT_EQ(capsule(small)->Radius(), 2.5f);
    EXPECT_FLOAT_EQ(capsule(small)->Height(), 6);
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(EntityHexItemTest, EntrySitsDownOnTheSeaUprightToIt) {
    engine::GameObject* globe = game.World().CreateGameObject("Globe");
    globe->SetLayer(8);  // "Terrain"
    globe->AddComponent<engine::SphereCollider>()->SetRadius(72.9f);
    engine::GameObject* wall = game.World().CreateGameObject("wall");  // not "Terrain": ignored
    // The wall spans 77 to 79 straight above the tile, so a search for the sea that did not look
    // at layers would meet it first.
    wall->GetTransform()->SetPosition({0, 78, 0});
    wall->AddComponent<engine::SphereCollider>()->SetRadius(1);
    game.Frame();
    // 3.1 above the surface and tilted by 30 degrees, so both the drop and the turn have something
    // to correct.
    showAt = {0, 76, 0};
    showRotation = engine::math::Euler({0, 0, 30});
    EntityHexItem* tile = Show("ShallowSea_7", 10);
    ASSERT_TRUE(tile && tile->unlockEntry);
    // Shown tilted above the sea with the entry at its origin: it lands on the sphere's top, upright.
    engine::Transform* entry = tile->unlockEntry.Get();
    EXPECT_LT(glm::distance(entry->Position(), engine::Vector3(0, 72.9f, 0)), 1e-3f);
    // A dot product of 0.9999 allows a tilt of less than one degree.
    EXPECT_GT(glm::dot(entry->Up(), engine::Vector3(0, 1, 0)), 0.9999f);
}

}  // namespace
}  // namespace Marova

namespace Marova {
namespace {

namespace fs = std::filesystem;

// The shipped world with its first tile costing 200 Coral (its map entry rewritten in a private
// copy of the assets).
fs::path AssetsWithFirstTileCost(const std::string& name) {
    fs::path assets = shelltest::MakeAssetCopy(name);
    const fs::path map = assets / "Packaged/HexMapShallowSea.json";
    std::string text = ReadAll(map);
    const std::string from = R"("ShallowSea_0":{"Guid":"ShallowSea_0")";
    const std::string cost = R"("conditions":[{"matId":1002,"unlockNumber":10}])";
    // The search for the cost starts at the tile's own entry, so the first match belongs to it. If
    // the entry is missing, the position is npos and the second search fails as well, so one check
    // covers both.
    const size_t at = text.find(cost, text.find(from));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
    // result. The replacement is therefore guarded separately.
    EXPECT_NE(at, std::string::npos) << "the first tile's cost in " << map;
    if (at != std::string::npos) text.replace(at, cost.size(), R"("conditions":[{"matId":1002,"unlockNumber":200}])");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement.
    std::ofstream(map, std::ios::binary) << text;
    // The tile's Hex row carries the same cost, and the row wins: rewrite it and compile the table.
    std::string rows = ReadAll(fs::path(MAROVA_SOURCE_DIR) / "content/tables/Hex.txt");
    const size_t row = rows.find("\t101000\t101\t0\t");
    const size_t rowCost = row == std::string::npos ? row : rows.find("\tCoral,10\t", row);
    EXPECT_NE(rowCost, std::string::npos) << "the first tile's Hex row";
    // 10 is the length of the searched text with both its tabs. The tabs keep a cost such as 100
    // from matching.
    if (rowCost != std::string::npos) rows.replace(rowCost, 10, "\tCoral,200\t");
    std::string bytes, error;
    const RowTypeInfo* hex = FindRowType("Hex");
    EXPECT_TRUE(hex && CompileTableText(hex->schema(), rows, bytes, error)) << error;
    std::ofstream(assets / "Assets/Main/DataTables/Hex.bytes", std::ios::binary) << bytes;
    return assets;
}

// A missing object counts as inactive, so a false result does not tell a hidden part from one that
// is not there.
bool Active(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->ActiveInHierarchy();
}

// The hero's body (a stand-in on the hero's layer) sails into the first tile and pays it 5 Coral a
// step, saved after each; it leaves after 12 steps and comes back; 40 steps open the tile, which
// reveals its part; at the next start the cover is gone and no tile is placed for it.
TEST(EntityHexItemBoot, TheFirstTileIsPaidStepByStepOpensAndStaysOpen) {
    const fs::path assets = AssetsWithFirstTileCost("tile-unlock");
    const fs::path save = marova::test::TempPath("marova-tile-unlock-save");
    // The count covers the whole process, so the test compares with its start and not with zero.
    const std::int64_t errors = engine::Log::ErrorCount();
    {
        // The flag is true here and false for the second boot on the same save folder, which must
        // find this run's progress.
        test::BootedWorld game(assets, save, true);
        ASSERT_TRUE(game.RunToLevel());
        EntityHexItem* tile = test::BootedWorld::Tile("ShallowSea_0");
        ASSERT_TRUE(tile && tile->unlockEntry);
        ASSERT_EQ(tile->m_conditions.size(), 1u);
        EXPECT_EQ(tile->m_conditions[0].unlockNumber, 200);
        ASSERT_TRUE(GameEntry::HexBar);
        EXPECT_NE(GameEntry::HexBar->GetActiveHPBarItem(tile->m_EntityData.get()), nullptr);
        EXPECT_FALSE(Active("Main/Wood/Wood_0"));
        GameEntry::PlayerMaterial->AddMaterial(EnumMaterial::Coral, 1000);
        const std::string key = MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral);
        auto paid = [&] {
            const std::int32_t* v = tile->mapHexItem->progressDict.Find(key);
            return v ? *v : 0;
        };
        const engine::Vector3 at = tile->unlockEntry->Position();
        // The world is a sphere around the origin, so the direction of a position is its local up.
        // 1.5 above the entry is within its reach, 20 is well clear of it.
        const engine::Vector3 inside = at + glm::normalize(at) * 1.5f;
        const engine::Vector3 outside = at + glm::normalize(at) * 20.f;
        engine::GameObject* body = game.MakeHeroBody(outside);
        // Frames of 1/20 s until the next step; their count, -1 after two seconds without one.
        auto saved = [&] {
            return GameEntry::Setting->GetObject(MapHexDataComponent::MapProgressKey)
                       .find("\"" + key + "\":" + std::to_string(paid())) != std::string::npos;
        };
        auto nextStep = [&] {
            const int before = paid();
            for (int i = 1; i <= 40; ++i) {
                game.Step(0.05f);
                if (paid() == before) continue;
                // Checked in the same frame as the payment, so a save that came a frame late would
                // fail.
                EXPECT_TRUE(saved()) << paid();
                return i;
            }
            return -1;
        };
        body->GetTransform()->SetPosition(inside);
        int steps = 0;
        // 0.3 s at 0.05 s a frame is 6 frames.
        EXPECT_GE(nextStep(), 6);
        // Starts at 1 for the step just taken and leaves steps at 12.
        for (steps = 1; steps < 12; ++steps) ASSERT_GT(nextStep(), 0);
        EXPECT_EQ(paid(), 60);
        body->GetTransform()->SetPosition(outside);
        game.Steps(10, 0.05f);
        EXPECT_EQ(paid(), 60);
        body->GetTransform()->SetPosition(inside);
        EXPECT_GE(nextStep(), 6);  // a new 0.3 s wait
        // The first increment counts the step taken after coming back, the thirteenth, at 65
        // Coral. The other 135 take 27 more, which gives the 40 checked below.
        for (++steps; paid() < 200; ++steps) {
            EXPECT_EQ(paid() % 5, 0);
            ASSERT_GT(nextStep(), 0);
        }
        EXPECT_EQ(steps, 40);
        EXPECT_EQ(GameEntry::PlayerMaterial->getMaterialItemNumber(EnumMaterial::Coral), 800);
        EXPECT_TRUE(GameEntry::MapHexData->CheckHexItemUnlockedOrNot("ShallowSea_0"));
        const int id = tile->Id();
        for (int i = 0; i < 20 && GameEntry::Entity->HasEntity(id); ++i) game.Step(0.05f);
        EXPECT_FALSE(GameEntry::Entity->HasEntity(id));
        game.Steps(2);
        EXPECT_TRUE(Active("Main/Wood/Wood_0"));
    }
    {
        // The first game's block has ended by now. Both games are reached through the same
        // GameEntry statics, so they must not be alive together.
        test::BootedWorld again(assets, save, false);
        ASSERT_TRUE(again.RunToLevel());
        EXPECT_FALSE(Active("Earth/ShallowSea/ShallowSea_0"));
        // The neighbour's cover is still there, so the missing one is not just a region that
        // failed to load.
        EXPECT_TRUE(Active("Earth/ShallowSea/ShallowSea_1"));
        EXPECT_EQ(test::BootedWorld::Tile("ShallowSea_0"), nullptr);
        EXPECT_NE(test::BootedWorld::Tile("ShallowSea_1"), nullptr);
        EXPECT_TRUE(Active("Main/Wood/Wood_0"));
        EXPECT_EQ(GameEntry::PlayerMaterial->getMaterialItemNumber(EnumMaterial::Coral), 800);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

}  // namespace
}  // namespace Marova
