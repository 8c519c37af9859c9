/*
 * Drives resource nodes from stock to what the player sees. A test builds a model, shows its node
 * through the generator, changes the stock in the build store and then calls the node or lets an
 * event reach it. It reads the result back from the active parts, the height of the two capsules,
 * the stand and the chips. The store holds stock by model name, so a name such as "Coral_9" ties
 * model, node and record together. The last test takes the longer way, from a gather event through
 * the dispatcher to the bag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../actions/ActionWorld.h"
#include "NodeWorld.h"
#include "engine/core/Clock.h"
#include "framework/event/EventManager.h"
#include "engine/tween/Tweens.h"
#include "framework/random/Random.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/world/CommonMat.h"
#include "game/world/CoralChip.h"
#include "game/world/Reef.h"

namespace Marova {
namespace {

// The rows have to be in the tables before initBuilds() runs, and the node content before any test
// shows a node. Each kind starts from a stock of 40, the last column of its row.
struct NodeTest : ::testing::Test {
    test::GameFixture game;
    BuildInfoComponent* builds = nullptr;

    NodeTest() {
        // The number of chips per hit is random. A fixed seed makes the counts repeatable, so the
        // chip test can demand that both ends of the range turn up.
        framework::Random::SetSeed(7);
        game.AddRows("Build",
                     "\t103\t103\tCoral\tCoral\tCoral\t1\tCoral\t1002\t60\t40\n"
                     "\t105\t105\tReef\tReef\tStone\t1\tStone\t1004\t60\t40\n"
                     "\t106\t106\tPetrol\tPetrol\tPetrol\t1\tPetrol\t1005\t60\t40\n"
                     "\t108\t108\tIceberg\tIceberg\tIce\t1\tIce\t1007\t60\t40\n");
        test::AddNodeContent(game);
        builds = game.Add<BuildInfoComponent>();
        builds->initBuilds();
    }
    // Errors the game collected fail the test here even when its own checks passed. This runs
    // before the fixture's members are destroyed, so the game is still whole.
    void TearDown() override { EXPECT_EQ(game.TakeErrors(), 0); }

    // Takes stock from the store down to `stock`, as gathering would.
    void SetStock(const std::string& name, int stock) {
        // gatherBuild takes an amount and not a target: from 40 down to 31 it is given 9. A target
        // above the current stock would make the amount negative, so tests only go downwards. The
        // record must already exist, because GetInfo's result is used unchecked.
        builds->gatherBuild(name, builds->GetInfo(name)->stock - stock);
    }
    // "1" per active part, in list order.
    static std::string Parts(const Coral& node) {
        // The string follows matItem and not the order of the children in the model, so for a list
        // filled last child first, "001" means that only the first child is on.
        std::string s;
        for (const auto& part : node.matItem) s += part->GetGameObject()->ActiveSelf() ? '1' : '0';
        return s;
    }
    static float ReachHeight(const Coral& node) {
        return node.GetGameObject()->GetTransform()->GetChild(0)->LocalPosition().y;
    }
    static float BodyHeight(const Coral& node) {
        return node.GetGameObject()->GetTransform()->Find("Body/Collider")->LocalPosition().y;
    }
    int Shown(int typeId) const { return static_cast<int>(EntityExtension::GetEntities(typeId).size()); }
};

TEST_F(NodeTest, CoralTakesOverTheCapsuleAndShowsPartsByStock) {
    engine::GameObject* model = test::MakeNodeModel(game, "Coral_9", "Coral", false);
    Coral* coral = test::ShowNode(game, model);
    ASSERT_TRUE(coral);
    EXPECT_EQ(coral->farmMotion, EnumFarmEquip::Harmmer);
    // The reach takes the authored capsule, the body half its radius; the model's own is gone.
    auto* reach = coral->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::CapsuleCollider>();
    auto* body = coral->GetGameObject()->GetTransform()->Find("Body/Collider")->GetGameObject()->GetComponent<engine::CapsuleCollider>();
    // The template's capsule gives no sizes, so these values show that the generator's model
    // handed over its own: radius 2, height 5, center (0, 2, 0).
    EXPECT_EQ(reach->Radius(), 2.f);
    EXPECT_EQ(reach->Height(), 5.f);
    EXPECT_EQ(reach->Center(), engine::Vector3(0, 2, 0));
    EXPECT_EQ(body->Radius(), 1.f);
    EXPECT_EQ(body->Height(), 5.f);
    EXPECT_EQ(model->GetComponent<engine::CapsuleCollider>(), nullptr);

    // Only p0 to p3 of the five pieces become parts; p4 stays out of the list and is checked at
    // the end.
    ASSERT_EQ(coral->matItem.size(), 4u);
    EXPECT_EQ(coral->matItem[0].Get(), model->GetTransform()->Find("model/p0"));
    struct Case {
        int stock;
        const char* parts;
        float lift;
    };
    // The share of four parts is rounded up and the first parts go first: 31 of 40 is 3.1 and
    // keeps four, 30 is exactly 3 and drops p0, and 1 is 0.1 and still keeps one. Only a stock of
    // 0 clears the last part and lifts both capsules by 100. The stocks fall from case to case
    // because SetStock only takes away.
    for (Case c : {Case{40, "1111", 0}, Case{31, "1111", 0}, Case{30, "0111", 0}, Case{10, "0001", 0},
                   Case{1, "0001", 0}, Case{0, "0000", 100}}) {
        SetStock("Coral_9", c.stock);
        coral->UpdateMatParts();
        EXPECT_EQ(Parts(*coral), c.parts) << c.stock;
        EXPECT_EQ(ReachHeight(*coral), c.lift) << c.stock;
        EXPECT_EQ(BodyHeight(*coral), c.lift) << c.stock;
        EXPECT_EQ(coral->IsValid(), c.stock > 0);
    }
    // The fifth piece and the model itself stay.
    EXPECT_TRUE(model->GetTransform()->Find("model/p4")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(model->ActiveSelf());
}

TEST_F(NodeTest, EachKindFindsItsPartsInTheModel) {
    // A five-piece group "a" right under the model, and one "c" a level deeper under "b".
    const std::string children = R"({"name": "a", "children": [)" + test::Pieces("a", 5) +
                                 R"(]}, {"name": "b", "children": [{"name": "c", "children": [)" +
                                 test::Pieces("c", 5) + "]}]}";
    struct Case {
        const char* name;
        const char* matEntity;
        const char* parts;
    };
    // One tree, four ways to read it. Coral takes the first four pieces of both groups, at either
    // depth, while Ice takes them from the first group alone. Reef lists the group itself four
    // times, and Petrol takes the direct children from last to first.
    const Case cases[] = {
        {"Coral_7", "Coral", "a0 a1 a2 a3 c0 c1 c2 c3"},
        {"Ice_7", "Ice", "a0 a1 a2 a3"},
        {"Reef_7", "Reef", "a a a a"},
        {"Petrol_7", "Petrol", "b a"},
    };
    float x = 0;
    for (const Case& c : cases) {
        // x grows before it is used, so the four models stand at 4, 8, 12 and 16 and never share a
        // place.
        Coral* node = test::ShowNode(game, test::MakeModel(game, c.name, c.matEntity, children, {x += 4, 73, 0}));
        ASSERT_TRUE(node) << c.name;
        std::string parts;
        for (const auto& part : node->matItem) parts += (parts.empty() ? "" : " ") + part->GetGameObject()->Name();
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

TEST_F(NodeTest, CommonMatSwitchesDirectChildrenLastFirstAndHidesItsModelWhenEmpty) {
    engine::GameObject* model = test::MakeNodeModel(game, "Petrol_9", "Petrol", true);
    auto* oil = test::ShowNode<CommonMat>(game, model);
    ASSERT_TRUE(oil);
    ASSERT_EQ(oil->matItem.size(), 3u);
    // The list starts with the last child, so index 0 is p2.
    EXPECT_EQ(oil->matItem[0].Get(), model->GetTransform()->GetChild(2));
    SetStock("Petrol_9", 13);  // 0.325 of 3 parts: one
    oil->UpdateMatParts();
    EXPECT_EQ(Parts(*oil), "001");
    EXPECT_TRUE(model->ActiveSelf());
    SetStock("Petrol_9", 0);
    oil->UpdateMatParts();
    // Here the whole model goes, unlike coral, whose model stays active with its parts switched
    // off.
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(ReachHeight(*oil), 100.f);
}

TEST_F(NodeTest, RestockRegrowsOnlyItsOwnNodeAndShowsTheStandAgain) {
    engine::GameObject* model = test::MakeNodeModel(game, "Coral_9", "Coral", false);
    Coral* coral = test::ShowNode(game, model);
    ASSERT_TRUE(coral);
    game.Frames(2);
    // The stand is an entity of its own that loads after the node, hence the two extra frames
    // before it is looked up by id.
    ASSERT_NE(coral->standEntityID, 0);
    framework::Entity* stand = EntityExtension::GetGameEntity(coral->standEntityID);
    ASSERT_TRUE(stand);
    SetStock("Coral_9", 0);
    // The stock is already 0 at this point, so the hit makes the node switch off its parts and its
    // stand.
    coral->BeGathered();
    EXPECT_EQ(Parts(*coral), "0000");
    EXPECT_FALSE(stand->GetGameObject()->ActiveSelf());

    engine::Clock::Advance(61);
    ASSERT_TRUE(builds->restock());  // queues the event for Coral_9
    // FireNow handles its event at once, while the one queued by restock() waits for the next
    // frame. The foreign name is therefore tested first, and the node must not react to it in any
    // way.
    GameEntry::Event->FireNow(nullptr, BuildRestockEventArgs::Create("Coral_8", 40));
    EXPECT_EQ(Parts(*coral), "0000");
    EXPECT_EQ(ReachHeight(*coral), 100.f);
    EXPECT_EQ(model->GetTransform()->LocalScale(), engine::Vector3(1));
    EXPECT_FALSE(stand->GetGameObject()->ActiveSelf());

    game.Frames(3);
    // Parts, reach and stand are back at once; only the scale of the model takes its time.
    EXPECT_EQ(Parts(*coral), "1111");
    EXPECT_EQ(ReachHeight(*coral), 0.f);
    EXPECT_TRUE(stand->GetGameObject()->ActiveSelf());
    EXPECT_LT(model->GetTransform()->LocalScale().x, 0.2f);  // growing back from nothing
    // With the three frames above this makes 98, about 1.6 s at 60 frames a second, by which time
    // the scale must be exactly 1 again.
    game.Frames(95);
    EXPECT_EQ(model->GetTransform()->LocalScale(), engine::Vector3(1));
}

TEST_F(NodeTest, ANodeShownEmptyHidesItsStandOnceTheStandHasLoaded) {
    engine::GameObject* model = test::MakeNodeModel(game, "Coral_9", "Coral", false);
    // Showing the node would come too late to empty it, so the record is made by hand first. The
    // generator then has to keep that record: a fresh stock of 40 would show "1111".
    ASSERT_TRUE(builds->loadInfo(103, model, EnumCity::ShallowSea));
    SetStock("Coral_9", 0);
    Coral* coral = test::ShowNode(game, model);
    ASSERT_TRUE(coral);
    EXPECT_EQ(Parts(*coral), "0000");
    ASSERT_NE(coral->standEntityID, 0);
    game.Frames(20);  // a third of a second
    framework::Entity* stand = EntityExtension::GetGameEntity(coral->standEntityID);
    ASSERT_TRUE(stand);
    EXPECT_FALSE(stand->GetGameObject()->ActiveSelf());
    // A full node keeps its stand.
    Coral* full = test::ShowNode(game, test::MakeNodeModel(game, "Coral_10", "Coral", false, {4, 73, 0}));
    game.Frames(20);
    EXPECT_TRUE(EntityExtension::GetGameEntity(full->standEntityID)->GetGameObject()->ActiveSelf());
}

TEST_F(NodeTest, EachHitThrowsFiveToNineChipsThatFlyToTheHeroAndHide) {
    engine::GameObject* hero = test::AddHero(game);
    Coral* coral = test::ShowNode(game, test::MakeNodeModel(game, "Coral_9", "Coral", false));
    ASSERT_TRUE(coral);
    // Both start outside the possible range, so the first hit replaces them.
    int fewest = 100, most = 0;
    for (int hit = 0; hit < 30; ++hit) {
        coral->BeGathered();
        game.Frames(2);
        const int chips = Shown(test::kChipType);
        fewest = std::min(fewest, chips);
        most = std::max(most, chips);
        // Chips left over from this hit would be counted again with the next one.
        for (framework::Entity* chip : EntityExtension::GetEntities(test::kChipType)) EntityExtension::HideEntity(chip);
    }
    EXPECT_EQ(fewest, 5);
    EXPECT_EQ(most, 9);

    // A chip flies out, then to one unit above where the body was when the throw ended.
    coral->BeGathered();
    game.Frames(2);
    std::vector<framework::Entity*> chips = EntityExtension::GetEntities(test::kChipType);
    ASSERT_FALSE(chips.empty());
    engine::Transform* chip = chips[0]->GetTransform();
    const engine::Vector3 start = chip->Position();
    // The body moves a quarter turn around the sphere while the chips are still flying out. A chip
    // that had fixed its target when it was shown would miss the new place.
    hero->GetTransform()->SetPosition({0, 0, 73.5f});
    game.Frames(18);  // 0.3 s: thrown out
    EXPECT_GT(engine::math::Distance(chip->Position(), start), 3.5f);
    // The cap of 60 frames turns a chip that never arrives into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 60 && chips[0]->IsShown(); ++i) game.Frame();
    EXPECT_FALSE(chips[0]->IsShown());
    // The offset is the body's up when the chip was shown.
    EXPECT_LT(engine::math::Distance(chip->Position(), engine::Vector3(0, 1, 73.5f)), 1e-3f);
    EXPECT_EQ(Shown(test::kChipType), 0);
}

TEST_F(NodeTest, UnlockChipsFlyToTheirTileAndChipsAtTheirTargetArriveWithoutNaN) {
    // Shows one chip with a given start and a fixed target, and answers its logic, or null if the
    // entity isn't there after two frames.
    auto show = [&](EnumCoralChipShowType type, engine::Vector3 at) {
        auto data = std::make_shared<CoralChipEntityData>(EntityExtension::GenerateSerialId(), test::kChipType, type);
        data->Position = at;
        data->TargetPosition = {0, 0, 73};
        EntityExtension::ShowEntity<CoralChip>(data);
        game.Frames(2);
        framework::Entity* e = EntityExtension::GetGameEntity(data->Id);
        return e ? static_cast<CoralChip*>(e->Logic()) : nullptr;
    };
    auto finite = [](engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };

    CoralChip* unlock = show(EnumCoralChipShowType::unlock, {0, 73.5f, 0});
    ASSERT_TRUE(unlock);
    framework::Entity* entity = unlock->GetEntity();
    for (int i = 0; i < 60 && entity->IsShown(); ++i) game.Frame();  // at most 0.78 s
    EXPECT_FALSE(entity->IsShown());

    // The chip already stands on its target, so the way is zero long and has no direction, and the
    // second pass also hands over 0. Dividing by either would put NaN into position or forward.
    for (float speed : {0.4f, 0.f}) {
        CoralChip* chip = show(EnumCoralChipShowType::gather, {0, 73.5f, 0});
        ASSERT_TRUE(chip);
        engine::Transform* t = chip->GetGameObject()->GetTransform();
        // The throw started when the chip was shown and would pull it away from the target set
        // next.
        engine::Tweens::KillTweensOf(t);
        t->SetPosition(chip->dataFollow->TargetPosition);
        chip->toTarget(speed);
        game.Frames(2);
        EXPECT_FALSE(chip->GetEntity()->IsShown()) << speed;
        EXPECT_TRUE(finite(t->Position()));
        EXPECT_TRUE(finite(t->Forward()));
    }
}

// Uses ActionWorld in place of the fixture above, so its stock and rows are not those of NodeTest.
TEST(NodeGathering, AHitThroughTheDispatcherTakesStockFillsTheBagAndShowsTheHit) {
    test::ActionWorld w;  // reef: stock 50, hammer rank 1 takes 2 a hit
    test::AddNodeContent(w.game);
    test::AddHero(w.game);
    engine::GameObject* model = test::MakeNodeModel(w.game, "Reef_9", "Reef", false);
    auto* reef = test::ShowNode<Reef>(w.game, model);
    ASSERT_TRUE(reef);
    ASSERT_EQ(reef->matItem.size(), 4u);
    EXPECT_EQ(reef->matItem[3].Get(), model->GetTransform()->Find("model"));
    auto list = std::make_shared<MatTargetList>();
    list->emplace_back(reef);
    // Delivered before the gather event is fired, so that what the setup queued is not mixed with
    // the events of the hit. The last Deliver is compared as a list, which fixes the order too:
    // burst, action, bag.
    w.Deliver();
    GameEntry::Event->Fire(nullptr, GatherMatEventArgs::Create(std::make_shared<GatherInfo>(list)));
    w.Deliver();
    EXPECT_EQ(w.Deliver(), (std::vector<std::string>{"Show:EntityParticleAutoHide:401", "Action:GatherMat mat=Stone n=2",
                                                     "MatChange"}));
    EXPECT_EQ(w.Has(EnumMaterial::Stone), 2);
    EXPECT_EQ(w.builds->GetInfo("Reef_9")->stock, 48);
    w.game.Frames(2);
    EXPECT_GE(EntityExtension::GetEntities(test::kChipType).size(), 5u);
    // A reef's parts are all the same group object, so one hit with 48 of 50 left must not switch
    // it off.
    EXPECT_TRUE(model->GetTransform()->Find("model")->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Marova
