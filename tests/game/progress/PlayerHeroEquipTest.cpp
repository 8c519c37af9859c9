/*
 * Checks which hero level and equipment the player holds, what the next upgrade lacks, and how
 * both survive saving, restarts and missing table rows. An upgrade is judged by the next row: its
 * cost is compared with the material bag, and where that row lists an ad grant for the lacking
 * material, the grant is reported instead of the full cost. This is why the fixture creates the
 * bag along with the hero and equipment. New players start on the first rows, and the equipment
 * defaults stay out of the settings until an update.
 */
#include <gtest/gtest.h>

#include "../../common/GameFixture.h"
#include "game/data/ProgressionRows.h"
#include "game/progress/AdCooldownSource.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/shell/GameEntry.h"

namespace Marova {
namespace {

// Reports a countdown for one exact name only, so adEquipDouble can return 2 in these tests only
// when it asks for that name.
struct FakeCooldowns : IAdCooldownSource {
    bool running = false;
    bool IsCountingDown(std::string_view adType) const override {
        return running && adType == "AD_EquipeDouble_Effective";
    }
};

struct HeroEquipTest : ::testing::Test {
    test::GameFixture game;
    PlayerMaterial* bag = nullptr;
    PlayerEquip* equip = nullptr;
    PlayerHero* hero = nullptr;

    HeroEquipTest() {
        game.AddRows("HeroLevel",
                     "\t1\tSailor\tHero1\tHero1\t\t0\t100\t2\tA\tCoin,50\n"
                     "\t2\tMate\tHero2\tHero2\tCoin,100;Wood,20\t1\t120\t3\tB\tWood,5\n");
        // The fourth number is the id of the next level: 1001 leads to 1002 and 2001 to 2002,
        // while 0 and -1 both end the line. The last three fields are cost, model and ad grant, so
        // 1002 costs 40 Coin and its ad grants 10.
        game.AddRows("Equip",
                     "\t1001\t1\t1\t1002\t1\tRod\tFishingrod\t0\tDock\tR1\tR1o\t1\t0\t0\t0\t\tRod1\t\n"
                     "\t1002\t1\t2\t0\t1\tRod\tFishingrod\t0\tDock\tR2\tR2o\t1\t0\t0\t0\tCoin,40\tRod2\tCoin,10\n"
                     "\t2001\t2\t1\t2002\t1\tHammer\tHarmmer\t0\tDock\tH1\tH1o\t1\t0\t0\t0\t\tHammer1\t\n"
                     "\t2002\t2\t2\t-1\t1\tHammer\tHarmmer\t0\tDock\tH2\tH2o\t1\t0\t0\t0\tStone,3\tHammer2\t\n"
                     "\t3001\t3\t1\t0\t1\tGun\tWeapon\t0\tDock\tW1\tW1o\t1\t0\t0\t0\t\tGun1\t\n");
        Start();
    }
    void Start() {
        bag = game.Add<PlayerMaterial>();
        equip = game.Add<PlayerEquip>();
        hero = game.Add<PlayerHero>();
        bag->initMaterial();
        equip->initEquip();
        hero->initHero();
    }
};

TEST_F(HeroEquipTest, NewPlayerDefaultsStayUnsavedUntilTheFirstUpgrade) {
    EXPECT_EQ(hero->getHeroId(), 1);
    EXPECT_EQ(hero->bulletSpeed(), 42);
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Fishingrod)->equipID, 1001);
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Harmmer)->equipID, 2001);
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Weapon)->equipID, 3001);
    EXPECT_EQ(equip->currentEquip, EnumFarmEquip::Harmmer);
    EXPECT_FALSE(game.Settings().HasSetting("Player.Equip"));
    EXPECT_EQ(equip->getModelPath(EnumFarmEquip::Harmmer), "Assets/Main/Entities/Equip/Hammer1.json");
    EXPECT_EQ(hero->getModelPath(), "Assets/Main/Entities/Equip/Hero1.json");

    equip->updateEquip(EnumFarmEquip::Harmmer, 2002);
    EXPECT_FALSE(game.Settings().HasPendingChanges());  // flushed at once
    // One update saves all three slots, including the two still on their defaults. Each is keyed
    // by name but also stores equipType as a number, so renumbering the enum would change the
    // meaning of existing saves.
    EXPECT_EQ(game.Settings().GetObject("Player.Equip"),
              R"({"Fishingrod":{"equipType":1,"equipID":1001},"Harmmer":{"equipType":0,"equipID":2002},)"
              R"("Weapon":{"equipType":2,"equipID":3001}})");
    hero->updateHero(*PlayerHero::getHeroById(2));
    EXPECT_EQ(game.Settings().GetInt("Player.Hero"), 2);
    game.Restart();
    Start();
    EXPECT_EQ(hero->getHeroId(), 2);
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Harmmer)->equipID, 2002);
    EXPECT_EQ(equip->getEquipData(EnumFarmEquip::Harmmer)->Model(), "Hammer2");
}

TEST_F(HeroEquipTest, LastLevelsHaveNoNextRowAndLackNothing) {
    EXPECT_EQ(PlayerEquip::getNextEquipData(*PlayerEquip::getEquipById(1002)), nullptr);  // LevelUpId 0
    EXPECT_EQ(PlayerEquip::getNextEquipData(*PlayerEquip::getEquipById(2002)), nullptr);  // negative
    EXPECT_EQ(PlayerEquip::getNextEquipData(*PlayerEquip::getEquipById(1001))->Id(), 1002);
    hero->updateHero(*PlayerHero::getHeroById(2));
    EXPECT_EQ(hero->getNextHeroData(), nullptr);
    // The item is filled beforehand so that a stray write would show. At the last level it comes
    // back unchanged, so callers can't rely on it being cleared.
    MaterialItem out(EnumMaterial::Pearl, 7);
    hero->rankUpNotEnoughMat(out);
    EXPECT_EQ(out.id, EnumMaterial::Pearl);
    EXPECT_EQ(out.number, 7);
}

TEST_F(HeroEquipTest, LackingMaterialTakesTheAdGrantWhenListed) {
    bag->AddMaterial(EnumMaterial::Coin, 100);
    MaterialItem heroLack;
    // Level 2 costs 100 Coin and 20 Wood. Owning exactly 100 Coin is enough, so the check moves on
    // to Wood and reports the grant of 5 rather than the 20 needed.
    hero->rankUpNotEnoughMat(heroLack);  // coin is held; wood lacks and the ad grants 5
    EXPECT_EQ(heroLack.id, EnumMaterial::Wood);
    EXPECT_EQ(heroLack.number, 5);
    MaterialItem hammerLack;
    equip->rankUpNotEnoughMat(EnumFarmEquip::Harmmer, hammerLack);
    EXPECT_EQ(hammerLack.id, EnumMaterial::Stone);  // no ad grant listed: the full cost
    EXPECT_EQ(hammerLack.number, 3);
    equip->updateEquip(EnumFarmEquip::Fishingrod, 1001);
    MaterialItem rodLack;
    // The bag is emptied of Coin so that the rod's cost of 40 is not covered; the answer is the
    // grant of 10.
    bag->decMaterial(EnumMaterial::Coin, 100);
    equip->rankUpNotEnoughMat(EnumFarmEquip::Fishingrod, rodLack);
    EXPECT_EQ(rodLack.id, EnumMaterial::Coin);
    EXPECT_EQ(rodLack.number, 10);
    bag->AddMaterial(EnumMaterial::Wood, 20);
    bag->AddMaterial(EnumMaterial::Coin, 100);
    MaterialItem none(EnumMaterial::Pearl, 1);
    // The bag now holds exactly the 100 Coin and 20 Wood needed, so nothing lacks and the item
    // passed in is left alone.
    hero->rankUpNotEnoughMat(none);
    EXPECT_EQ(none.id, EnumMaterial::Pearl);
}

TEST_F(HeroEquipTest, EquipDoubleFollowsTheCooldown) {
    FakeCooldowns cooldowns;
    PlayerEquip::SetCooldownSource(&cooldowns);
    EXPECT_EQ(equip->adEquipDouble(), 1);
    // The source is asked on each call, so changing the flag takes effect without setting the
    // source again.
    cooldowns.running = true;
    EXPECT_EQ(equip->adEquipDouble(), 2);
    cooldowns.running = false;
    EXPECT_EQ(equip->adEquipDouble(), 1);
    // The source is set on the class and outlasts this test, while cooldowns is a local, so the
    // pointer must be cleared before the function ends. A fatal assertion above would return early
    // and leave it dangling.
    PlayerEquip::SetCooldownSource(nullptr);
}

TEST_F(HeroEquipTest, SavedIdsWithoutRowsPlayAsTheFirstRowAndStaySaved) {
    // The slot comes from equipType 0, which is Harmmer, and not from the key "x". Slots the save
    // does not mention get their defaults, hence 3001 for Weapon.
    game.Settings().SetObject("Player.Equip", R"({"x":{"equipID":2999,"equipType":0}})");
    game.Settings().SetInt("Player.Hero", 77);
    equip->initEquip();
    hero->initHero();
    game.TakeErrors();
    // Id 2999 has no row, so the first hammer row stands in while the saved id stays as it was.
    // The repeated call checks that the missing row is logged once; the hero's missing row adds
    // the second error.
    EXPECT_EQ(equip->getEquipData(EnumFarmEquip::Harmmer)->Id(), 2001);
    EXPECT_EQ(equip->getEquipData(EnumFarmEquip::Harmmer)->Id(), 2001);
    EXPECT_EQ(hero->getHeroData()->Id(), 1);
    EXPECT_EQ(game.TakeErrors(), 2);  // one line each
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Harmmer)->equipID, 2999);
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Weapon)->equipID, 3001);
    EXPECT_EQ(game.Settings().GetInt("Player.Hero"), 77);
}

TEST_F(HeroEquipTest, UnreadableEquipIsKeptAsideWithTheDefaults) {
    // This text cannot be parsed, so it is stored unchanged under another key and the slots fall
    // back to their first rows.
    game.Settings().SetObject("Player.Equip", "[[[");
    equip->initEquip();
    EXPECT_EQ(game.Settings().GetString("Player.Equip.unreadable"), "[[[");
    EXPECT_EQ(equip->GetEquipItem(EnumFarmEquip::Harmmer)->equipID, 2001);
}

}  // namespace
}  // namespace Marova
