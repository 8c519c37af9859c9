/*
 * Checks how unlocked ship lanes turn elapsed clock time into materials, hold them in a store and
 * hand them to the player's bag. The fixture loads small lane, city and entity tables, fixes the
 * clock at kT0 and starts the three components. A test then unlocks lanes or writes their records
 * into the settings, moves the clock and calls the lanes. The clock moves only when a test sets
 * it, so each yield and each stored time can be compared exactly. Results are read from the lane
 * store, from the bag and from the saved settings text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../../common/GameFixture.h"
#include "engine/core/Clock.h"
#include "framework/entity/EntityManager.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"
#include "game/world/Ship.h"

namespace Marova {
namespace {

constexpr std::int64_t kT0 = 1'700'000'000;

struct ShipLaneTest : ::testing::Test {
    test::GameFixture game;
    PlayerMaterial* bag = nullptr;
    PlayerCity* city = nullptr;
    PlayerShipLane* lanes = nullptr;

    ShipLaneTest() {
        // Lanes 1 and 2 join cities 101 and 102 in both directions over one route, while lane 3
        // has no row for the way back. Lanes 5 and 6 form a pair too, but lane 5 has a time of 0.
        game.AddRows("ShipLane",
                     "\t1\t101\t102\tFish,1\t60\tWay_101_102\n"
                     "\t2\t102\t101\tCoin,2\t60\tWay_101_102\n"
                     "\t3\t101\t103\tCoin,1\t60\tWay_101_103\n"
                     "\t5\t104\t105\tCoin,1\t0\t\n"
                     "\t6\t105\t104\tCoin,1\t60\t\n");
        // Both bonuses belong to city 102, so a lane starting at 101 keeps its plain table rate.
        game.AddRows("CityPropLevel",
                     "\t1\t102\t103\t1\t0\t100.0\n"    // DeepSea ShipSpeed +100 %
                     "\t2\t102\t104\t1\t0\t50.0\n");  // DeepSea ShipIncome +50 %
        game.AddRows("Entity", "\t126\tCityLaneShip\tCityLaneShip\tShip/LaneShip\tShip\n");
        game.WriteAsset("Assets/Main/Entities/Ship/LaneShip.json", R"({"name":"LaneShip"})");
        At(kT0);
        Start();
    }
    // Kept apart from the constructor because a restart needs fresh components, initialised again
    // from the settings that were saved.
    void Start() {
        bag = game.Add<PlayerMaterial>();
        city = game.Add<PlayerCity>();
        lanes = game.Add<PlayerShipLane>();
        bag->initMaterial();
        city->initCity();
        lanes->initShipLane();
    }
    void At(std::int64_t unix) { engine::Clock::SetFixed(double(unix)); }
    // A material with no entry in the lane store counts as 0, so callers need no null check.
    std::int32_t Stored(EnumMaterial id) const {
        const MaterialItem* m = PlayerMaterial::FindIn(lanes->getAllMaterial(), id);
        return m ? m->number : 0;
    }
};

TEST_F(ShipLaneTest, PairsUnlockBothDirectionsOnceAndShowOneShipPerRoute) {
    engine::GameObject* root = game.World().CreateGameObject("ShipLineWayRoot");
    engine::GameObject* way = game.World().CreateGameObject("Way_101_102", root->GetTransform());
    // The children of the way object are the points a ship sails through, here at x = 3 and x = 6.
    for (float x : {3.f, 6.f}) game.World().CreateGameObject("p", way->GetTransform())->GetTransform()->SetPosition({x, 50, 0});
    lanes->initUnLockWay();
    EXPECT_FALSE(root->ActiveSelf());

    // Lane 3 runs from ShallowSea to StormSea but no row leads back, and an unlock needs both
    // rows.
    EXPECT_FALSE(lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::StormSea));  // one direction only
    EXPECT_TRUE(lanes->LaneIsLock(EnumCity::ShallowSea, EnumCity::DeepSea));
    EXPECT_TRUE(lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::DeepSea));
    // The call above already opened lanes 1 and 2 together, so asking from the other end finds
    // nothing left to unlock.
    EXPECT_FALSE(lanes->unLockShipLine(EnumCity::DeepSea, EnumCity::ShallowSea));
    EXPECT_FALSE(lanes->LaneIsLock(EnumCity::ShallowSea, EnumCity::DeepSea));
    EXPECT_EQ(lanes->playerGetMatTime(), kT0);
    EXPECT_EQ(game.Settings().GetObject("Player.ShipLane"),
              R"({"1":{"id":1,"unlockTime":1700000000,"lastProduceTime":1700000000},)"
              R"("2":{"id":2,"unlockTime":1700000000,"lastProduceTime":1700000000}})");
    EXPECT_EQ(game.Settings().GetInt("Player.GetLaneMat.Time"), kT0);
    game.Frames(2);
    std::vector<framework::Entity*> ships = EntityExtension::GetEntities(126);
    // Lanes 1 and 2 are both open, but they name the same route, so they share one ship.
    ASSERT_EQ(ships.size(), 1u);
    // Placed on the first way point, and already under way to the next.
    EXPECT_LT(engine::math::Distance(ships[0]->GetGameObject()->GetTransform()->Position(), {3, 50, 0}), 0.5f);
    EXPECT_NE(dynamic_cast<Ship*>(ships[0]->Logic()), nullptr);

    // The restarted components hold only what they read back, so both lanes and the collection
    // time must have come from the settings.
    game.Restart();
    Start();
    EXPECT_EQ(lanes->getUnLockShipLane().size(), 2u);
    EXPECT_EQ(lanes->playerGetMatTime(), kT0);
}

// One row of the rounding table: the seconds that pass and the whole fish expected from them.
struct RoundingCase {
    int seconds;
    int fish;
};
class ShipLaneRounding : public ShipLaneTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(ShipLaneRounding, HalvesGoToTheEvenNeighbour) {
    std::vector<MaterialItem> out;
    const DRShipLane* lane = PlayerShipLane::getShipLineById(1);  // 1 fish per 60 s
    // At 60 s per fish, 30 s is 0.5 and gives 0, while 90 s is 1.5 and gives 2. Rounding halves up
    // would give 1 at 30 s. The cases of 29 and 31 s show that other fractions go to the nearest
    // number.
    bool produced = lanes->getLineProduce(*lane, 0, 0, float(GetParam().seconds), out, true);
    EXPECT_EQ(produced, GetParam().fish > 0);
    EXPECT_EQ(out.empty() ? 0 : out[0].number, GetParam().fish);
}
INSTANTIATE_TEST_SUITE_P(Seconds, ShipLaneRounding,
                         ::testing::Values(RoundingCase{29, 0}, RoundingCase{30, 0}, RoundingCase{31, 1},
                                           RoundingCase{90, 2}));

TEST_F(ShipLaneTest, TenHoursClosedCreditsOneHourWithTheFirstCitysBonuses) {
    lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::DeepSea);
    // Ten hours are 36000 s, but a lane is credited with at most 3600 s of them.
    At(kT0 + 10 * 3600);
    EXPECT_TRUE(lanes->produceAllLane());
    EXPECT_EQ(Stored(EnumMaterial::Fish), 60);  // lane 1: 1 per 60 s for 3600 s
    // Lane 2 starts at DeepSea: income x1.5, trips twice as fast: 2 x 1.5 x 2 x 60.
    EXPECT_EQ(Stored(EnumMaterial::Coin), 360);
    // The produce time moves on by the full 36000 s, not by the 3600 s credited, so the other nine
    // hours are dropped and cannot be claimed by a second call.
    EXPECT_EQ(lanes->getUnLockShipLane()[0].lastProduceTime(), kT0 + 36000);
    EXPECT_FALSE(lanes->produceAllLane());  // no time has passed since
    // Asked for one hour directly, the city gives the same 360 coins, since lane 2 is its only
    // unlocked lane that starts there.
    EXPECT_EQ(lanes->getCityLanesProduce(EnumCity::DeepSea, 3600)[0].number, 360);
}

TEST_F(ShipLaneTest, ClockSetBackProducesNothing) {
    lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::DeepSea);
    // The clock is now a day before the unlock. Elapsed time must stop at 0, as a negative span
    // would otherwise give a negative yield.
    At(kT0 - 86400);
    EXPECT_EQ(lanes->getUnLockShipLane()[0].getProductTime(), 0);
    EXPECT_FALSE(lanes->produceAllLane());
    EXPECT_TRUE(lanes->getAllMaterial().empty());
}

TEST_F(ShipLaneTest, CollectingMultipliesEmptiesTheStoreAndSaturates) {
    // Collecting from an empty store returns null, not an empty list.
    EXPECT_EQ(lanes->getLaneMatial(2), nullptr);
    lanes->AddMaterial(EnumMaterial::Fish, 7);
    lanes->AddMaterial(EnumMaterial::Coin, INT_MAX - 1);
    // The store already holds INT_MAX - 1, so adding 5 must stop at INT_MAX and not overflow the
    // int.
    lanes->AddMaterial(EnumMaterial::Coin, 5);
    EXPECT_EQ(Stored(EnumMaterial::Coin), INT_MAX);
    EXPECT_EQ(lanes->getAllTimeMaterial().size(), 2u);
    EXPECT_EQ(game.Settings().GetObject("Player.Lane.Material"),
              R"({"Fish":{"id":1001,"number":7,"lastAddTime":1700000000,"tip":null,"numberPre":null},)"
              R"("Coin":{"id":1010,"number":2147483647,"lastAddTime":1700000000,"tip":null,"numberPre":null}})");
    At(kT0 + 50);
    // The factor of 2 turns 7 fish into 14. The coins are already at INT_MAX and stay there when
    // doubled.
    auto got = lanes->getLaneMatial(2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ((*got)[0].number, 14);
    EXPECT_EQ((*got)[1].number, INT_MAX);
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Fish), 14);
    EXPECT_TRUE(lanes->getAllMaterial().empty());
    // Collecting empties the store but leaves this second list with its two entries.
    EXPECT_EQ(lanes->getAllTimeMaterial().size(), 2u);
    EXPECT_EQ(game.Settings().GetObject("Player.Lane.Material"), "{}");
    EXPECT_EQ(game.Settings().GetInt("Player.GetLaneMat.Time"), kT0 + 50);
}

TEST_F(ShipLaneTest, BrokenLanesProduceNothingWithOneErrorEach) {
    game.Settings().SetObject("Player.ShipLane",
                              R"({"9":{"id":9,"unlockTime":1,"lastProduceTime":1},)"
                              R"("5":{"lastProduceTime":1,"unlockTime":1,"id":5}})");
    lanes->initShipLane();
    At(kT0 + 3600);
    // Clears the errors counted so far, so that the total below comes from the two produce calls
    // alone.
    game.TakeErrors();
    EXPECT_FALSE(lanes->produceAllLane());
    EXPECT_FALSE(lanes->produceAllLane());
    // Two calls over two broken lanes still give 2 errors and not 4, so a lane is reported once
    // and then passed over quietly.
    EXPECT_EQ(game.TakeErrors(), 2);  // lane 9 has no row, lane 5 has no lane time
    EXPECT_EQ(lanes->getUnLockShipLane().size(), 2u);
}

}  // namespace
}  // namespace Marova
