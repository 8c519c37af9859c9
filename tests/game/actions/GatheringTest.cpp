/*
 * Sends gather hits through the event dispatcher and compares the events that come back, the
 * node's stock, the bag, the tool in hand and the gain bars with expected values. GatherTest
 * builds nodes with a known stock and records each bar through the static showGainBar hook, which
 * stays set until it is cleared. Two further groups check which target an arrow names for a
 * material and how effects are anchored to a hero entity that has really been loaded. Event lists
 * are compared as whole vectors, so both their order and the absence of extra events matter.
 */
#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "engine/scene/GameObject.h"
#include "game/progress/AdCooldownSource.h"
#include "framework/uiform/UIManager.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/MatTargetable.h"

namespace Marova {
namespace {

using Events = std::vector<std::string>;

// BeGathered counts its calls and returns true each time, so hits tells whether an action reached
// the node at all, apart from what happened to the stock.
struct FakeNode : MatTargetable {
    MAROVA_COMPONENT(FakeNode)
public:
    int hits = 0;
    bool BeGathered() override { return ++hits > 0; }
};

// Reports a single key as counting down, so doubling is on from the moment this source is set,
// with no ad or clock involved.
struct EquipDouble : IAdCooldownSource {
    bool IsCountingDown(std::string_view key) const override { return key == PlayerEquip::EquipDoubleEffective; }
};

// showGainBar and the cooldown source are static, so they outlive a test. The hook captures this
// fixture, which is why the destructor has to clear both before the next test runs.
struct GatherTest : ::testing::Test {
    test::ActionWorld w;
    struct Bar {
        // Null when the anchor has nothing to follow; the two-target test relies on that for its
        // fish.
        engine::Transform* follow;
        engine::Vector3 offset;
        EnumMaterial mat;
        int number;
    };
    std::vector<Bar> bars;

    GatherTest() {
        PlayerActionComponent::showGainBar = [this](const std::shared_ptr<EntityDataFollower>& a, EnumMaterial m,
                                                    std::int32_t n) {
            bars.push_back({a->Follow.Get(), a->Offset, m, n});
        };
    }
    ~GatherTest() override {
        PlayerActionComponent::showGainBar = nullptr;
        PlayerEquip::SetCooldownSource(nullptr);
    }

    // A node whose model is named `name`, with the stock of Build row `buildId`.
    FakeNode* Node(const std::string& name, int buildId, EnumFarmEquip motion) {
        // The same name goes to the model object and to loadInfo, which ties the stock to this
        // model. Tests give each node a name of its own.
        engine::GameObject* model = w.game.World().CreateGameObject(name);
        auto* node = w.game.World().CreateGameObject("node")->AddComponent<FakeNode>();
        node->matObject = model;
        node->farmMotion = motion;
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_NE(w.builds->loadInfo(buildId, name, EnumCity::ShallowSea), nullptr);
        return node;
    }
    int Stock(const FakeNode* n) const { return n->buildEntityInfo()->stock; }

    // The avatar's hit: the gather event with its list, then what the dispatcher raised.
    Events Gather(std::vector<FakeNode*> nodes) {
        auto list = std::make_shared<MatTargetList>();
        for (FakeNode* n : nodes) list->emplace_back(n);
        // Three deliveries with different jobs: this one drops whatever the setup raised, the next
        // hands over the gather event, and the last returns the events raised in answer to it.
        w.Deliver();
        GameEntry::Event->Fire(nullptr, GatherMatEventArgs::Create(std::make_shared<GatherInfo>(list)));
        w.Deliver();
        return w.Deliver();
    }
};

TEST_F(GatherTest, RankLimitPointsAtTheToolsDockAndGathersNothing) {
    // Each motion is paired with the dock its arrow must name, so a hammer refusal points at 101
    // and a rod refusal at 102.
    const std::pair<EnumFarmEquip, int> cases[] = {
        {EnumFarmEquip::Harmmer, 101}, {EnumFarmEquip::Fishingrod, 102}, {EnumFarmEquip::Weapon, 103}};
    int i = 0;
    for (auto [motion, dock] : cases) {
        SCOPED_TRACE(EnumToString(motion));
        // Reset on every pass, so that finding None afterwards proves a refused hit leaves the
        // tool in hand alone.
        w.equip->setCurrentEquip(EnumFarmEquip::None);
        FakeNode* coral = Node("Coral_" + std::to_string(++i), 103, motion);  // needs rank 2, every tool is rank 1
        EXPECT_EQ(Gather({coral}), (Events{"Arrow:Dock:" + std::to_string(dock) + ":City"}));
        EXPECT_EQ(Stock(coral), 7);
        EXPECT_EQ(coral->hits, 0);
        EXPECT_EQ(w.Has(EnumMaterial::Coral), 0);
        EXPECT_EQ(w.equip->currentEquip, EnumFarmEquip::None);
    }
    // Checked after the loop, so it covers all three refusals at once.
    EXPECT_TRUE(bars.empty());
}

TEST_F(GatherTest, EquipDoubleTakesTwiceTheTruncatedAttackWithinTheStock) {
    FakeNode* reef = Node("Reef_1", 105, EnumFarmEquip::Harmmer);  // hammer Attack 2.7
    // Attack 2.7 is cut to 2 before anything else is done with it.
    EXPECT_EQ(Gather({reef}), (Events{"Action:GatherMat mat=Stone n=2", "MatChange"}));
    EquipDouble running;
    // Doubling works on the truncated attack: 2.7 becomes 2 and then 4, whereas doubling first
    // would give 5.4 and so 5. The source is held by pointer, so it has to live through the
    // gathers below.
    PlayerEquip::SetCooldownSource(&running);
    EXPECT_EQ(Gather({reef}), (Events{"Action:GatherMat mat=Stone n=4", "MatChange"}));
    // The two hits took 2 + 4 = 6 from a stock of 50.
    EXPECT_EQ(Stock(reef), 44);
    EXPECT_EQ(w.Has(EnumMaterial::Stone), 6);
    EXPECT_EQ(reef->hits, 2);

    // This row holds a stock of 3, less than the doubled hit of 4, so the next gather must be cut
    // to 3.
    w.game.AddRows("Build", "\t110\t110\tMagnetite\tMagnetite\tM\t1\tStone\t1004\t300\t3\n");
    FakeNode* small = Node("Magnetite_1", 110, EnumFarmEquip::Harmmer);
    EXPECT_EQ(Gather({small}), (Events{"Action:GatherMat mat=Stone n=3", "MatChange"}));
    // Taking the last unit makes the node both invalid and exhausted, and the repeated hit below
    // then has no effect.
    EXPECT_FALSE(small->IsValid());
    EXPECT_TRUE(small->IsExhaust());
    EXPECT_TRUE(Gather({small}).empty());  // empty: no hit, no event
    EXPECT_EQ(small->hits, 1);
}

TEST_F(GatherTest, TwoTargetsUseTheFirstRowAndLeaveTheLastMotionCurrent) {
    // Starts from a tool that neither node uses, so the hammer found at the end must have come
    // from the gather itself.
    w.equip->setCurrentEquip(EnumFarmEquip::Weapon);
    FakeNode* fish = Node("RedFish_1", 101, EnumFarmEquip::Fishingrod);  // rod Attack 5.9
    FakeNode* reef = Node("Reef_1", 105, EnumFarmEquip::Harmmer);        // hammer Attack 2.7, not used
    // The rod's 5.9 is cut to 5 and used for both nodes; the hammer's own attack would have given
    // 2 Stone. Each node raises its own action event, but the bag change is reported once, at the
    // end.
    EXPECT_EQ(Gather({fish, reef}),
              (Events{"Action:GatherMat mat=Fish n=5", "Action:GatherMat mat=Stone n=5", "MatChange"}));
    EXPECT_EQ(w.Has(EnumMaterial::Fish), 5);
    EXPECT_EQ(w.Has(EnumMaterial::Stone), 5);
    EXPECT_EQ(w.equip->currentEquip, EnumFarmEquip::Harmmer);
    // Fish floats above the hero (here: no hero, so nothing followed); others sit on the node.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].follow, nullptr);
    EXPECT_EQ(bars[0].offset, engine::Vector3(0, 6, 0));
    // The bar follows the model's transform, not that of the node object that carries the
    // component.
    EXPECT_EQ(bars[1].follow, reef->matObject->GetTransform());
    EXPECT_EQ(bars[1].mat, EnumMaterial::Stone);
    EXPECT_EQ(bars[1].number, 5);
}

TEST(ShowArrowTest, MaterialsPointAtTheirSources) {
    test::ActionWorld w;
    // Only Reef and City get an Entity row. The group name is read from that row, so targets
    // without one are expected to have an empty group.
    w.game.AddRows("Entity", "\t105\tReef\tReef\tMat/Reef\tMat\n\t124\tCity\tCity\tBuild/City\tCity\n");
    struct Row {
        EnumMaterial mat;
        EnumEntity entity;
        int dataId;
        const char* group;
    };
    const Row rows[] = {{EnumMaterial::Stone, EnumEntity::Reef, 1004, "Mat"},
                        {EnumMaterial::StoneBrick, EnumEntity::City, 102, "City"},
                        {EnumMaterial::CannedFish, EnumEntity::City, 101, "City"},
                        {EnumMaterial::Fish, EnumEntity::RedFish, 1001, ""},  // no Entity row here
                        {EnumMaterial::Wood, EnumEntity::None, 1003, ""}};
    for (const Row& r : rows) {
        // The event is never fired here, so the test has to give it back to the reference pool
        // itself and must not read it after the release.
        auto* e = ShowArrowEventArgs::CreateForMat(r.mat);
        EXPECT_EQ(e->serialId, 0);
        EXPECT_EQ(e->entityId, r.entity) << EnumToString(r.mat);
        EXPECT_EQ(e->dataId, r.dataId);
        EXPECT_EQ(e->groupName, r.group);
        framework::ReferencePool::Release(e);
    }
    // These two check the mapping alone, with no event and no Entity row for either target.
    EXPECT_EQ(ShowArrowEventArgs::GetEntityIdWithMatId(EnumMaterial::Coin), EnumEntity::CoinBox);
    EXPECT_EQ(ShowArrowEventArgs::GetEntityIdWithMatId(EnumMaterial::Coral), EnumEntity::Coral);
}

}  // namespace
}  // namespace Marova

namespace Marova {
namespace {

struct HeroAnchorTest : ::testing::Test {
    test::ActionWorld w;
    HeroAnchorTest() {
        // The row's asset path and the file written below must agree, or the hero has nothing to
        // load.
        w.game.AddRows("Entity", "\t999\tPlayer\tPlayer\tPlayer/Hero\tPlayer\n");
        w.game.WriteAsset("Assets/Main/Entities/Player/Hero.json", R"({"name":"Hero"})");
        auto data = std::make_shared<EntityDataFollower>(EntityExtension::PlayerEntityId(), 999);
        data->Position = {0, 50, 0};
        data->Rotation = engine::math::Euler(0, 90, 0);  // facing +x
        EntityExtension::ShowEntity<EntityParticle>(data);
        // Gives the show request time to finish; the tests use GetPlayerEntity() without a null
        // check.
        w.game.Frames(2);
    }
};

TEST_F(HeroAnchorTest, AnchorsFollowTheHeroUpOrAhead) {
    engine::Transform* hero = EntityExtension::GetPlayerEntity()->GetTransform();
    // The arguments are the distance ahead, the height, the type id and the entity id. An id of 0
    // asks for a generated one, which is negative, while 77 below is kept as given.
    auto up = w.action->followPlayer(0, 5, 383, 0);
    EXPECT_EQ(up->Follow.Get(), hero);
    EXPECT_EQ(up->Position, engine::Vector3(0, 50, 0));
    EXPECT_EQ(up->Offset, engine::Vector3(0, 5, 0));
    EXPECT_EQ(up->TypeId, 383);
    EXPECT_LT(up->Id, 0);
    auto ahead = w.action->followPlayer(10, 5, 0, 77);  // ahead wins over up
    EXPECT_EQ(ahead->Id, 77);
    // A yaw of 90 degrees turns forward from +z to +x, so 10 ahead is (10, 0, 0). The height of 5
    // is ignored, and the rotation's rounding calls for a tolerance.
    EXPECT_NEAR(ahead->Offset.x, 10, 1e-4);
    EXPECT_NEAR(ahead->Offset.y, 0, 1e-4);
}

TEST_F(HeroAnchorTest, RankUpsOpenTheirTipsAndDropsShowBarsOneAfterAnother) {
    w.game.AddRows("UIForm", "\t1019\tUIRankUpTips\tUIRankUpTips\t1001\t0\tTrue\tFalse\n");
    // The UIForm row above names this group, so it is added before the rank-up asks for the form.
    GameEntry::UI->AddUIGroup("Default", 1);
    // Exactly the price of the first rank-up, which leaves no Coin, so the 5 checked further down
    // come from the drop alone.
    w.Give(EnumMaterial::Coin, 100);
    w.Give(EnumMaterial::Wood, 20);
    ASSERT_EQ(w.action->upHeroRank().code(), EnumErrorCode::Success);
    // No frame has run since the rank-up, so the form is still loading rather than open.
    EXPECT_TRUE(GameEntry::UI->IsLoadingUIForm("Assets/Main/UI/UIForms/UIRankUpTips.json"));

    std::vector<std::pair<EnumMaterial, float>> bars;
    PlayerActionComponent::showGainBar = [&](const std::shared_ptr<EntityDataFollower>& a, EnumMaterial m,
                                             std::int32_t) { bars.emplace_back(m, a->Offset.x); };
    // Entries are split by semicolons and each holds a material and an amount. Both reach the bag
    // at once; only their bars are spread over time.
    w.action->fightGetMat("Coin,5;Fish,2");
    EXPECT_EQ(w.Has(EnumMaterial::Coin), 5);
    EXPECT_EQ(w.Has(EnumMaterial::Fish), 2);
    ASSERT_EQ(bars.size(), 1u);  // the first at once, 10 units ahead of the hero
    EXPECT_NEAR(bars[0].second, 10, 1e-4);
    w.game.Frames(10);  // 1/6 s
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].first, EnumMaterial::Fish);
    // The hook captures the local list by reference, so it is cleared before that list goes away.
    PlayerActionComponent::showGainBar = nullptr;
}

}  // namespace
}  // namespace Marova
