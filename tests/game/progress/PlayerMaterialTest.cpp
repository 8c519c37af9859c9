/*
 * Checks the player's material bag: adding and taking, sorted views, exchange recipes and the
 * saved form. Items are stacked by material, and a change stamps the stack with the clock's time,
 * which the time-sorted view uses; rank and recipe come from the Material table. Changes go into
 * the settings object at once but reach storage later, on a frame count. Tests that compare times
 * therefore fix the clock before they touch the bag.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../../common/GameFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"

namespace Marova {
namespace {

struct PlayerMaterialTest : ::testing::Test {
    test::GameFixture game;
    PlayerMaterial* bag = nullptr;

    PlayerMaterialTest() {
        // The seventh field is the recipe and the second from the end is the rank. The recipes
        // cover a blank one, one with spaces to trim, one with an amount of 0 and one naming an
        // unknown material.
        game.AddRows("Material",
                     "\t1002\tCoral\tCoral\t1\t0\t6\t   \tReef\t0\tCoral\t1\tCoral\n"
                     "\t1010\tCoin\tCoin\t1\t0\t1\t\tAll\t0\tCoin\t5\tCoin\n"
                     "\t2001\tCannedFish\tCannedFish\t2\t0\t20\t Fish , 3 \tExchange\t0\tCan\t3\tCan\n"
                     "\t2003\tStoneBrick\tStoneBrick\t2\t0\t20\tStone,0\tExchange\t0\tBrick\t3\tBrick\n"
                     "\t2004\tWoodBrick\tWoodBrick\t2\t0\t20\tTimber,2\tExchange\t0\tBrick\t3\tBrick\n");
        Start();
    }
    void Start() {
        bag = game.Add<PlayerMaterial>();
        bag->initMaterial();
    }
    void At(std::int64_t unix) { engine::Clock::SetFixed(double(unix)); }
};

TEST_F(PlayerMaterialTest, NewPlayerOwnsNothing) {
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coin), 0);
    EXPECT_TRUE(bag->materialSort().empty());
    EXPECT_FALSE(game.Settings().HasSetting("Player.Material"));
}

TEST_F(PlayerMaterialTest, SavedBagHasItsShapeAndComesBack) {
    At(1'700'000'000);
    bag->AddMaterial(EnumMaterial::Coin, 5);
    At(1'700'000'100);
    bag->AddMaterial(EnumMaterial::Coral, 7);
    bag->AddMaterial(EnumMaterial::Coin, 2);
    // Coin holds 5 + 2 = 7 in one stack and carries the time of its latest add, not of its first.
    EXPECT_EQ(game.Settings().GetObject("Player.Material"),
              R"({"Coin":{"id":1010,"number":7,"lastAddTime":1700000100,"tip":null,"numberPre":null},)"
              R"("Coral":{"id":1002,"number":7,"lastAddTime":1700000100,"tip":null,"numberPre":null}})");
    game.Restart();
    Start();
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coin), 7);
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coral), 7);
    EXPECT_EQ(bag->getMaterialItem(EnumMaterial::Coral)->lastAddTime, 1'700'000'100);
}

TEST_F(PlayerMaterialTest, TakingRefusesMoreThanOwnedAndEmptyStacksGo) {
    At(1000);
    bag->AddMaterial(EnumMaterial::Coral, 3);
    At(2000);
    EXPECT_FALSE(bag->decMaterial(EnumMaterial::Coral, 4));
    EXPECT_FALSE(bag->decMaterial(EnumMaterial::Coin, 1));
    // A refused take changes nothing: the stamp is still 1000 although the clock reads 2000.
    EXPECT_EQ(bag->getMaterialItem(EnumMaterial::Coral)->lastAddTime, 1000);
    EXPECT_TRUE(bag->decMaterial(EnumMaterial::Coral, 3));
    // Taking the last unit removes the stack itself, so it disappears from both views rather than
    // staying with a count of 0.
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coral), 0);
    EXPECT_TRUE(bag->materialSort().empty());
    EXPECT_TRUE(bag->materialSortByRank().empty());
    // Zero makes a visible empty stack; taking zero removes it.
    bag->AddMaterial(EnumMaterial::Coin, 0);
    EXPECT_EQ(bag->materialSort().size(), 1u);
    EXPECT_TRUE(bag->decMaterial(EnumMaterial::Coin, 0));
    EXPECT_TRUE(bag->materialSort().empty());
}

TEST_F(PlayerMaterialTest, ViewsSortByTimeAndByRank) {
    At(100);
    bag->AddMaterial(EnumMaterial::Coral, 5);  // rank 1
    At(200);
    bag->AddMaterial(EnumMaterial::Coin, 5);  // rank 5
    At(300);
    bag->AddMaterial(EnumMaterial::CannedFish, 5);  // rank 3
    At(400);
    bag->decMaterial(EnumMaterial::Coral, 1);  // a take counts as a change
    std::vector<EnumMaterial> byTime, byRank;
    for (auto* m : bag->materialSort()) byTime.push_back(m->id);
    for (auto* m : bag->materialSortByRank()) byRank.push_back(m->id);
    // The latest change comes first. Coral was added first, but the take at 400 puts it ahead of
    // CannedFish at 300 and Coin at 200.
    EXPECT_EQ(byTime, (std::vector{EnumMaterial::Coral, EnumMaterial::CannedFish, EnumMaterial::Coin}));
    // The highest rank comes first: 5, 3, 1.
    EXPECT_EQ(byRank, (std::vector{EnumMaterial::Coin, EnumMaterial::CannedFish, EnumMaterial::Coral}));
}

TEST_F(PlayerMaterialTest, ExchangeRecipes) {
    auto canned = bag->getToExchange(EnumMaterial::CannedFish);
    ASSERT_TRUE(canned.has_value());
    EXPECT_EQ(canned->first, EnumMaterial::Fish);
    EXPECT_EQ(canned->second, 3);
    game.TakeErrors();
    // A blank recipe means that the material cannot be exchanged and is not an error. An amount of
    // 0 and an unknown name are errors, which gives the two counted below.
    EXPECT_FALSE(bag->getToExchange(EnumMaterial::Coral).has_value());  // blank
    EXPECT_EQ(game.TakeErrors(), 0);
    EXPECT_FALSE(bag->getToExchange(EnumMaterial::StoneBrick).has_value());  // 0 per unit
    EXPECT_FALSE(bag->getToExchange(EnumMaterial::WoodBrick).has_value());   // unknown name
    EXPECT_EQ(game.TakeErrors(), 2);
    // Pearl has no row in this table, so callers must be ready for a null result.
    EXPECT_EQ(bag->getItemById(EnumMaterial::Pearl), nullptr);
}

TEST_F(PlayerMaterialTest, CountsSaturateInsteadOfWrapping) {
    // Adding 10 to INT_MAX - 1 would overflow a signed int, which is undefined behaviour in C++,
    // so the limit has to be applied before the sum is stored.
    bag->AddMaterial(EnumMaterial::Coin, INT_MAX - 1);
    bag->AddMaterial(EnumMaterial::Coin, 10);
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coin), INT_MAX);
}

TEST_F(PlayerMaterialTest, StoredItemsAreFiledByTheirIdInAnyMemberOrder) {
    // The stack is found under Coral because of id 1002, not under the key "Wrong". The tip and
    // numberPre members may be missing.
    game.Settings().SetObject("Player.Material", R"({"Wrong":{"number":4,"lastAddTime":9,"id":1002}})");
    bag->initMaterial();
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coral), 4);
}

TEST_F(PlayerMaterialTest, UnreadableBagIsKeptAsideAndStartsEmpty) {
    game.Settings().SetObject("Player.Material", R"({"Coin":{"id":1010,"numb)");
    game.TakeErrors();
    bag->initMaterial();
    EXPECT_EQ(game.TakeErrors(), 1);
    EXPECT_EQ(bag->getMaterialItemNumber(EnumMaterial::Coin), 0);
    EXPECT_EQ(game.Settings().GetString("Player.Material.unreadable"), R"({"Coin":{"id":1010,"numb)");
    // Saving the new bag writes only the normal key, so the text kept aside survives later
    // changes.
    bag->AddMaterial(EnumMaterial::Coin, 1);
    EXPECT_EQ(game.Settings().GetString("Player.Material.unreadable"), R"({"Coin":{"id":1010,"numb)");
}

TEST_F(PlayerMaterialTest, SettingsReachStorageEvery120thFrame) {
    // This frame comes before the add because a counter already standing on a multiple of 120
    // would end the loop below at once.
    game.Frame();
    bag->AddMaterial(EnumMaterial::Coin, 1);
    while (engine::Time::FrameCount() % 120 != 0) game.Frame();
    EXPECT_TRUE(game.Settings().HasPendingChanges());
    // The loop stops with the counter on a multiple of 120 and the change still pending; it is the
    // following frame that writes it.
    game.Frame();
    EXPECT_FALSE(game.Settings().HasPendingChanges());
}

}  // namespace
}  // namespace Marova
