/*
 * Starts ten progress stores from a save in which nearly every key is damaged and checks that each
 * one falls back to its defaults without stopping the next. The damaged text is written into the
 * settings first, then the components are added, and their init calls run one after another. The
 * last store gets a good record, so its value shows that loading went on to the end. Error counts
 * and side copies of the bad text show how each failure was handled.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerBlessComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {
namespace {

// Every store restored in the loading order from a save in which every object key is broken,
// except the last store's: each bad key is kept aside and defaults, and the keys after it load.
TEST(RestoreTest, BadKeysNeverStopTheKeysAfterThem) {
    test::GameFixture game;
    const std::vector<std::string> keys = {
        "Player.Material", "Player.Equip", "Player.City", "Player.unlockCity", "Player.Exchange",
        "Player.ShipLane", "Player.Lane.Material", "Build.Entity.Info", "Build.Shop.Info",
        "marova.hex.progress", "marova.hex.sequence", "marova.city.port", "marova.transfer.door",
        "marova.tranfer.door.item"};
    // The text breaks off inside the literal true, so no JSON parser can accept it. It holds the
    // key's own name, which lets the copies be told apart later.
    for (const std::string& k : keys) game.Settings().SetObject(k, "{\"" + k + "\": tr");
    // This value is plain text where the hero store needs an id, so it fails in its own way and
    // adds one more error.
    game.Settings().SetString("Player.Hero", "sailor");
    game.Settings().SetObject("Player.HexBless", R"({"101":12})");
    game.AddRows("Hex", "\t101\t101\t1\t300\tWood,5\tCoin,10\t0\tCoin,100\t600\t300\t0\t0\n");

    auto* bag = game.Add<PlayerMaterial>();
    auto* equip = game.Add<PlayerEquip>();
    auto* hero = game.Add<PlayerHero>();
    auto* city = game.Add<PlayerCity>();
    auto* exchange = game.Add<PlayerExchange>();
    auto* lanes = game.Add<PlayerShipLane>();
    auto* builds = game.Add<BuildInfoComponent>();
    auto* shop = game.Add<ShopComponent>();
    auto* map = game.Add<MapHexDataComponent>();
    auto* bless = game.Add<PlayerBlessComponent>();
    // Drops the errors raised while the components were added, leaving only those from the init
    // calls.
    game.TakeErrors();
    bag->initMaterial();
    equip->initEquip();
    hero->initHero();
    city->initCity();
    exchange->initExchange();
    lanes->initShipLane();
    builds->initBuilds();
    shop->initShop();
    map->InitData();
    bless->dt = 0;
    bless->initHexBless();

    // Fourteen object keys and the hero key make 15 errors, exactly one for each bad key.
    EXPECT_EQ(game.TakeErrors(), std::int64_t(keys.size()) + 1);
    // The original text must survive unchanged under a second key, because a store may write new
    // data over the first one.
    for (const std::string& k : keys)
        EXPECT_EQ(game.Settings().GetString(k + ".unreadable"), "{\"" + k + "\": tr") << k;
    EXPECT_EQ(game.Settings().GetString("Player.Hero.unreadable"), "sailor");
    EXPECT_TRUE(bag->Materials().empty());
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Weapon)->equipID, 3001);
    EXPECT_EQ(hero->getHeroId(), 1);
    EXPECT_TRUE(city->getUnLockCitys().empty());
    EXPECT_TRUE(exchange->getAllExchange().empty());
    EXPECT_TRUE(lanes->getUnLockShipLane().empty());
    EXPECT_EQ(builds->GetInfo("any"), nullptr);
    EXPECT_EQ(map->GetCurrentCity(), EnumCity::ShallowSea);
    EXPECT_TRUE(map->GetAllMapSequence().empty());
    // This store is initialised last, so reading 12 here proves that the failures before it did
    // not end the loading.
    EXPECT_EQ(bless->GetSecondsLeft(101), 12);
    // The shop, having nothing it could read, rolled and wrote a fresh record over the broken one.
    EXPECT_EQ(game.Settings().GetObject("Build.Shop.Info").rfind("{\"cityFireMat\":", 0), 0u);
}

}  // namespace
}  // namespace Marova
