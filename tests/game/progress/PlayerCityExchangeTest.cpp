/*
 * Checks city unlocks and upgrades together with the exchange orders whose speed depends on them.
 * An order's time per unit starts from the producing city's row, loses that city's Produce value
 * and is halved during a speed-up. What can be delivered follows from that time, the clock, the
 * order's last exchange time and the amount still open. Tests that restart the game call Start
 * again to see what comes back from the settings.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "engine/core/Clock.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerExchange.h"
#include "game/shell/GameEntry.h"

namespace Marova {
namespace {

constexpr std::int64_t kT0 = 1'700'000'000;

struct CityExchangeTest : ::testing::Test {
    test::GameFixture game;
    PlayerCity* city = nullptr;
    PlayerExchange* exchange = nullptr;

    CityExchangeTest() {
        // ShallowSea makes CannedFish at 6 s a unit; DeepSea makes StoneBrick at 4 s.
        game.AddRows("City",
                     "\t101\tShallow\tShallowSea\t1\t-\tFish,Coral\t2001\t6\tS\t100\t600\n"
                     "\t102\tDeep\tDeepSea\t1\t-\tStone\t2003\t4\tD\t100\t600\n");
        // After the row id come city, property and level; the value is last. Property 101 is
        // Produce and 102 is Renew. The gaps matter: ShallowSea's Produce ends at level 2 and
        // DeepSea has no Renew row, which gives the tests a refused upgrade and a value of 0.
        game.AddRows("CityPropLevel",
                     "\t1\t101\t101\t1\t0\t0.0\n"
                     "\t2\t101\t101\t2\t50\t2.0\n"
                     "\t3\t102\t101\t1\t0\t4.0\n"
                     "\t4\t101\t102\t1\t0\t1.5\n");
        At(kT0);
        Start();
    }
    void Start() {
        city = game.Add<PlayerCity>();
        exchange = game.Add<PlayerExchange>();
        city->initCity();
        exchange->initExchange();
    }
    void At(std::int64_t unix) { engine::Clock::SetFixed(double(unix)); }
};

TEST_F(CityExchangeTest, CitiesUnlockOnceInOrderAndLevelsRiseWhileRowsExist) {
    EXPECT_EQ(city->getCityPropLevel(EnumCity::ShallowSea, EnumCityProp::Produce), 1);
    EXPECT_TRUE(city->unLockCity(EnumCity::DeepSea));
    EXPECT_TRUE(city->unLockCity(EnumCity::ShallowSea));
    EXPECT_FALSE(city->unLockCity(EnumCity::DeepSea));
    // Unlocks are saved as numeric ids in the order they happened, whereas the levels in
    // Player.City are keyed by name.
    EXPECT_EQ(game.Settings().GetObject("Player.unlockCity"), "[102,101]");
    EXPECT_TRUE(city->upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce));
    EXPECT_FALSE(city->upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce));  // no level-3 row
    EXPECT_FALSE(city->upGradeCity(EnumCity::ShallowSea, EnumCityProp::ShipSpeed));
    // No frame runs in this test before this check, so the unlock and upgrade calls must flush
    // their changes themselves.
    EXPECT_FALSE(game.Settings().HasPendingChanges());
    // The refused upgrades leave no trace: Produce stays at 2 and no ShipSpeed entry appears.
    EXPECT_EQ(game.Settings().GetObject("Player.City"), R"({"ShallowSea":{"Produce":2}})");
    EXPECT_EQ(city->getCityPropValue(EnumCity::ShallowSea, EnumCityProp::Produce), 2.0f);
    EXPECT_EQ(city->getCityPropValue(EnumCity::DeepSea, EnumCityProp::Renew), 0.f);  // no level-1 row

    game.Restart();
    Start();
    EXPECT_EQ(city->getUnLockCitys(), (std::vector{EnumCity::DeepSea, EnumCity::ShallowSea}));
    EXPECT_EQ(city->getCityPropLevel(EnumCity::ShallowSea, EnumCityProp::Produce), 2);
}

TEST_F(CityExchangeTest, EmptyCityObjectLoadsAtLevelOne) {
    game.Settings().SetObject("Player.City", R"({"DeepSea":{}})");
    city->initCity();
    // A property absent from the save counts as level 1, so its value comes from the level-1 row.
    EXPECT_EQ(city->getCityPropLevel(EnumCity::DeepSea, EnumCityProp::Produce), 1);
    EXPECT_EQ(city->getCityPropValue(EnumCity::DeepSea, EnumCityProp::Produce), 4.0f);
}

TEST_F(CityExchangeTest, OrdersKeepTheirClockAndDeliverWhatTimeAllows) {
    exchange->addExchange(EnumMaterial::CannedFish, 5);
    At(kT0 + 10);
    exchange->addExchange(EnumMaterial::CannedFish, 3);  // the running clock is kept
    EXPECT_EQ(exchange->getExchange(EnumMaterial::CannedFish)->lastExTime, kT0);
    EXPECT_EQ(exchange->getPerMatSec(EnumMaterial::CannedFish), 6.f);
    // Ten seconds at 6 s a unit complete one unit. The raw progress of 10 / 6 would be about 1.67,
    // so it is capped at 1.
    EXPECT_EQ(exchange->getDeliverable(EnumMaterial::CannedFish), 1);
    EXPECT_FLOAT_EQ(exchange->exchangePro(EnumMaterial::CannedFish), 1.f);
    EXPECT_EQ(game.Settings().GetObject("Player.Exchange"),
              R"({"CannedFish":{"materId":2001,"total":8,"to":8,"lastExTime":1700000000,"quickLastTime":0}})");
    // Taking one of 8 leaves 7 and restarts the clock at kT0 + 10; the 4 seconds beyond the first
    // unit are not carried over. Three seconds later progress is 3 / 6 = 0.5.
    exchange->decExchange(EnumMaterial::CannedFish, 1);
    EXPECT_EQ(exchange->exchangePro(EnumMaterial::CannedFish), 0.f);  // starts again
    At(kT0 + 13);
    EXPECT_FLOAT_EQ(exchange->exchangePro(EnumMaterial::CannedFish), 0.5f);

    // A speed-up survives a restart and halves the time per unit while it runs.
    EXPECT_TRUE(exchange->setQuickTime(EnumMaterial::CannedFish, kT0 + 100));
    // There is no WoodBrick order, so there is nothing to speed up.
    EXPECT_FALSE(exchange->setQuickTime(EnumMaterial::WoodBrick, kT0 + 100));
    game.Restart();
    Start();
    EXPECT_EQ(exchange->getExchange(EnumMaterial::CannedFish)->quickLastTime, kT0 + 100);
    EXPECT_EQ(exchange->getPerMatSec(EnumMaterial::CannedFish), 3.f);
    // The same 3 seconds now fill a whole unit, since the time per unit fell from 6 to 3.
    EXPECT_FLOAT_EQ(exchange->exchangePro(EnumMaterial::CannedFish), 1.f);
    At(kT0 + 100);
    // The end time itself no longer counts as sped up, so the factor is back to 1.
    EXPECT_EQ(exchange->quickSpeed(EnumMaterial::CannedFish), 1);

    // Closed for a day: at most what remains.
    At(kT0 + 86400);
    // The clock restarted at kT0 + 10, so 86390 seconds have passed. Even at 6 s a unit that is
    // 14398 units, cut to the 7 still open.
    EXPECT_EQ(exchange->getDeliverable(EnumMaterial::CannedFish), 7);
    exchange->decExchange(EnumMaterial::CannedFish, 7);
    EXPECT_EQ(exchange->getExchange(EnumMaterial::CannedFish), nullptr);
}

TEST_F(CityExchangeTest, NoTimePerUnitDeliversEverythingWithProgressZero) {
    exchange->addExchange(EnumMaterial::StoneBrick, 4);  // DeepSea: 4 s minus Produce 4
    EXPECT_LE(exchange->getPerMatSec(EnumMaterial::StoneBrick), 0.f);
    // A time per unit of zero or less cannot be used as a divisor. Progress is fixed at 0, and the
    // full amount is deliverable although the clock has not moved.
    EXPECT_EQ(exchange->exchangePro(EnumMaterial::StoneBrick), 0.f);
    EXPECT_EQ(exchange->getDeliverable(EnumMaterial::StoneBrick), 4);
}

TEST_F(CityExchangeTest, ClockSetBackDeliversNothing) {
    exchange->addExchange(EnumMaterial::CannedFish, 5);
    At(kT0 - 86400);
    // Elapsed time is -86400 seconds, which would work out as -14400 units; both results stop at 0
    // instead.
    EXPECT_EQ(exchange->getDeliverable(EnumMaterial::CannedFish), 0);
    EXPECT_EQ(exchange->exchangePro(EnumMaterial::CannedFish), 0.f);
}

TEST_F(CityExchangeTest, UnreadableRecordsAreKeptAside) {
    // The first text is valid JSON but holds a name where ids are expected, and the second is cut
    // off. Both are kept word for word under ".unreadable" while the component starts empty.
    game.Settings().SetObject("Player.unlockCity", R"(["ShallowSea"])");
    game.Settings().SetObject("Player.Exchange", R"({"CannedFish":)");
    city->initCity();
    exchange->initExchange();
    EXPECT_TRUE(city->getUnLockCitys().empty());
    EXPECT_TRUE(exchange->getAllExchange().empty());
    EXPECT_EQ(game.Settings().GetString("Player.unlockCity.unreadable"), R"(["ShallowSea"])");
    EXPECT_EQ(game.Settings().GetString("Player.Exchange.unreadable"), R"({"CannedFish":)");
}

}  // namespace
}  // namespace Marova
