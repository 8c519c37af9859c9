/*
 * Drives gatherable nodes and the city shop with a fixed clock and checks what they pay out, when
 * they refill and what they save. The fixture fills the Build, City and CityPropLevel tables
 * before it creates the components; the tests then move the clock and compare results, settings
 * text and events. City data feeds both halves: a city's Renew value shortens a node's restock,
 * and its material list is what the shop rolls from. After a restart, Start must run again to
 * recreate the components and reload their state.
 */
#include <gtest/gtest.h>

#include <set>

#include "../../common/GameFixture.h"
#include "engine/core/Clock.h"
#include "framework/event/EventManager.h"
#include "framework/random/Random.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {
namespace {

// The fixture runs Start at this time, so an offset added to it in a test reads directly as
// elapsed seconds.
constexpr std::int64_t kT0 = 1'700'000'000;

struct BuildShopTest : ::testing::Test {
    test::GameFixture game;
    PlayerCity* city = nullptr;
    BuildInfoComponent* builds = nullptr;
    ShopComponent* shop = nullptr;

    BuildShopTest() {
        game.AddRows("Build", "\t103\t103\tCoral\tCoral\tReef\t2\tCoral\t1002\t300\t7\n");
        game.AddRows("CityPropLevel", "\t1\t101\t102\t1\t0\t60.0\n");  // ShallowSea Renew 60
        game.AddRows("City",
                     "\t101\tShallow\tShallowSea\t1\t-\tFish\t2001\t6\tS\t100\t600\n"
                     "\t102\tDeep\tDeepSea\t1\t-\tCoral, Wood ,Stone\t2003\t4\tD\t100\t600\n");
        At(kT0);
        Start();
    }
    void Start() {
        city = game.Add<PlayerCity>();
        builds = game.Add<BuildInfoComponent>();
        shop = game.Add<ShopComponent>();
        city->initCity();
        builds->initBuilds();
        shop->initShop();
    }
    void At(std::int64_t unix) { engine::Clock::SetFixed(double(unix)); }
};

TEST_F(BuildShopTest, GatheringEmptiesAndRenewShortensTheRestock) {
    ASSERT_NE(builds->loadInfo(103, "Coral_7", EnumCity::ShallowSea), nullptr);
    EXPECT_EQ(builds->needRank("Coral_7"), 2);
    // A request for 10 pays only the 7 in stock. An empty node and an unknown name both pay 0
    // instead of failing.
    EXPECT_EQ(builds->gatherBuild("Coral_7", 10), 7);
    EXPECT_EQ(builds->gatherBuild("Coral_7", 10), 0);
    EXPECT_EQ(builds->gatherBuild("Nobody", 10), 0);
    EXPECT_EQ(game.Settings().GetObject("Build.Entity.Info"),
              R"({"Coral_7":{"cityId":101,"buildid":103,"materid":1002,"stockUp":7,"stock":0,)"
              R"("lastGatherTime":1700000000}})");
    std::vector<std::pair<std::string, int>> heard;
    GameEntry::Event->Subscribe(BuildRestockEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        auto& r = static_cast<const BuildRestockEventArgs&>(e);
        heard.emplace_back(r.buildName, r.restockNum);
    });
    At(kT0 - 86400);  // clock set back: nothing regrows
    EXPECT_FALSE(builds->restock());
    At(kT0 + 239);
    EXPECT_FALSE(builds->restock());
    At(kT0 + 240);  // 300 s interval, 60 s of it credited by the city
    EXPECT_TRUE(builds->restock());
    // The restock event is checked after a frame has run, so the test does not depend on delivery
    // inside restock() itself.
    game.Frame();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Coral_7", 7}}));
    EXPECT_FALSE(game.Settings().HasPendingChanges());

    game.Restart();
    Start();
    EXPECT_EQ(builds->GetInfo("Coral_7")->stock, 7);
}

TEST_F(BuildShopTest, TableStockLowersTheSavedStockButNeverRaisesIt) {
    game.Settings().SetObject("Build.Entity.Info",
                              R"({"high":{"cityId":101,"buildid":103,"materid":1002,"stockUp":20,"stock":20,"lastGatherTime":1},)"
                              R"("low":{"stock":3,"stockUp":20,"buildid":103,"cityId":101,"materid":1002,"lastGatherTime":1}})");
    builds->initBuilds();
    // The table's stock of 7 acts as a cap: min(20, 7) gives 7, while min(3, 7) leaves 3. The
    // saved maximum of "low" still drops from 20 to 7.
    EXPECT_EQ(builds->loadInfo(103, "high", EnumCity::ShallowSea)->stock, 7);
    EXPECT_EQ(builds->loadInfo(103, "low", EnumCity::ShallowSea)->stock, 3);
    EXPECT_EQ(builds->GetInfo("low")->stockUp, 7);
}

TEST_F(BuildShopTest, NodesOfMissingRowsStaySavedAndAreSkipped) {
    game.Settings().SetObject("Build.Entity.Info",
                              R"({"gone":{"cityId":101,"buildid":999,"materid":1002,"stockUp":5,"stock":0,"lastGatherTime":1}})");
    builds->initBuilds();
    // Errors logged while loading are dropped here. The single error counted below then covers two
    // restocks and a load of id 999, so a missing row is reported once and not per call.
    game.TakeErrors();
    EXPECT_FALSE(builds->restock());
    EXPECT_FALSE(builds->restock());
    EXPECT_EQ(builds->loadInfo(999, "other", EnumCity::ShallowSea), nullptr);
    EXPECT_EQ(game.TakeErrors(), 1);
    EXPECT_EQ(builds->GetInfo("gone")->stock, 0);
}

TEST_F(BuildShopTest, ShopRollsOneFeaturedMaterialPerCityNeverTheLastOfSeveral) {
    EXPECT_TRUE(game.Settings().HasSetting("Build.Shop.Info"));
    std::set<EnumMaterial> deep;
    for (int i = 0; i < 200; ++i) {
        // Passing true forces a roll although no time has passed. Over 200 rolls both Coral and
        // Wood should turn up, while Stone, the last of three, must not. City 101 lists Fish
        // alone, so there the last entry is used after all.
        shop->freshShop(true);
        EXPECT_EQ(*shop->getShopInfo().cityFireMat.Find("101"), EnumMaterial::Fish);
        deep.insert(*shop->getShopInfo().cityFireMat.Find("102"));
    }
    EXPECT_EQ(deep, (std::set{EnumMaterial::Coral, EnumMaterial::Wood}));
}

TEST_F(BuildShopTest, ShopRefreshesEvery600SecondsAndSurvivesARestart) {
    // The constructor has already made the first roll, so the seed fixes only the rolls from here
    // on.
    framework::Random::SetSeed(7);
    At(kT0 + 100);
    // The first roll was at kT0, so 100 and 599 seconds are too early and exactly 600 is due.
    EXPECT_FALSE(shop->freshShop(false));
    At(kT0 + 599);
    EXPECT_FALSE(shop->freshShop(false));
    At(kT0 + 600);
    int refreshed = 0;
    GameEntry::Event->Subscribe(ShopFreshkEventArgs::EventId(), [&](void*, const framework::GameEventArgs&) { ++refreshed; });
    EXPECT_TRUE(shop->freshShop(false));
    game.Frame();
    EXPECT_EQ(refreshed, 1);
    const std::string saved = game.Settings().GetObject("Build.Shop.Info");
    // Searching backwards from position 0 can match only at the front, which makes this a prefix
    // check. It stops before the material of city 102, because that depends on the roll.
    EXPECT_EQ(saved.rfind(R"({"cityFireMat":{"101":1001,"102":)", 0), 0u) << saved;
    EXPECT_NE(saved.find(R"(},"freshTime":1700000600})"), std::string::npos) << saved;
    game.Restart();
    Start();
    // Equal text shows that initShop took back the saved roll; a new one could have picked another
    // material for city 102.
    EXPECT_EQ(game.Settings().GetObject("Build.Shop.Info"), saved);
    EXPECT_EQ(shop->getShopInfo().freshTime, kT0 + 600);
}

TEST_F(BuildShopTest, CitiesWithoutUsableListsFeatureNothingWhileOthersRoll) {
    // City 103 has only blanks for a list, and 104 mixes a known name with an unknown one. One
    // unknown name is enough to drop the whole list, so Fish is not featured there.
    game.AddRows("City",
                 "\t103\tStorm\tStormSea\t1\t-\t  \t2004\t4\tT\t100\t600\n"
                 "\t104\tBlood\tBloodSea\t1\t-\tFish,Unobtainium\t2005\t4\tB\t100\t600\n");
    game.TakeErrors();
    shop->freshShop(true);
    EXPECT_EQ(game.TakeErrors(), 2);
    const shopInfo& info = shop->getShopInfo();
    EXPECT_TRUE(info.cityFireMat.contains("101"));
    EXPECT_TRUE(info.cityFireMat.contains("102"));
    EXPECT_FALSE(info.cityFireMat.contains("103"));
    EXPECT_FALSE(info.cityFireMat.contains("104"));
}

}  // namespace
}  // namespace Marova
