/*
 * Calls the dispatcher's Tick with chosen frame numbers and checks which periodic work runs. Two
 * things must agree before something happens: the frame number has to be a multiple of that work's
 * interval, and the fixed clock must show enough elapsed time. Cooldowns differ, as they use the
 * seconds passed to each Tick. The last two tests cover the real frame loop and a game that is not
 * ready yet.
 */
#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "framework/fsm/FsmManager.h"
#include "framework/procedure/ProcedureManager.h"

namespace Marova {
namespace {

using Events = std::vector<std::string>;

// Only moves the clock; nothing reacts until the next Tick.
void At(std::int64_t unix) { engine::Clock::SetFixed(double(unix)); }

TEST(EconomyTickTest, NoTimePerUnitDeliversTheWholeOrder) {
    test::ActionWorld w;
    w.exchange->addExchange(EnumMaterial::StoneBrick, 4);  // DeepSea: 4 s minus Produce 4
    w.action->Tick(29, 0);
    EXPECT_EQ(w.Has(EnumMaterial::StoneBrick), 0);
    w.action->Tick(30, 0);
    EXPECT_EQ(w.Has(EnumMaterial::StoneBrick), 4);
    EXPECT_EQ(w.exchange->getExchange(EnumMaterial::StoneBrick), nullptr);
    EXPECT_EQ(w.Deliver(), (Events{"Exchange:StoneBrick:4", "Action:ProduceMat mat=StoneBrick n=4", "MatChange"}));
}

TEST(EconomyTickTest, TwoHoursAheadDeliversWhatTheTimeAllows) {
    // At 6 s a unit, 7200 s allow 1200 units and 7199 s only 1199, as part units are rounded down.
    // An order of 5 caps the delivery at 5, and a clock set back by 60 s delivers nothing.
    struct Case {
        std::int32_t ordered;
        std::int64_t elapsed;
        std::int32_t delivered;
    };
    // CannedFish takes 6 s a unit.
    for (Case c : {Case{2000, 7200, 1200}, Case{5, 7200, 5}, Case{2000, 7199, 1199}, Case{3, -60, 0}}) {
        SCOPED_TRACE(std::to_string(c.ordered) + " after " + std::to_string(c.elapsed));
        // A new world for each case also puts the clock back to kT0, the time at which the order
        // is placed.
        test::ActionWorld w;
        w.exchange->addExchange(EnumMaterial::CannedFish, c.ordered);
        At(test::kT0 + c.elapsed);
        w.action->Tick(60, 0);
        EXPECT_EQ(w.Has(EnumMaterial::CannedFish), c.delivered);
        const ExchangeItem* left = w.exchange->getExchange(EnumMaterial::CannedFish);
        if (c.delivered == c.ordered) {
            EXPECT_EQ(left, nullptr);
        } else {
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->to, c.ordered - c.delivered);
            // The time stamp moves only when something was delivered, so waiting that has not yet
            // earned a unit is not lost.
            EXPECT_EQ(left->lastExTime, c.delivered > 0 ? test::kT0 + c.elapsed : test::kT0);
        }
    }
}

TEST(EconomyTickTest, EachTickRunsOnItsOwnFrameMultiples) {
    test::ActionWorld w;
    w.city->unLockCity(EnumCity::ShallowSea);
    w.city->unLockCity(EnumCity::DeepSea);
    w.lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::DeepSea);
    // Enough time passes for the shop, so only the frame numbers hold its roll back.
    At(test::kT0 + 600);
    const std::string shopTime = w.game.Settings().GetObject("Build.Shop.Info");
    w.Deliver();

    // None of these is a multiple of 300 or 61, so neither the lanes nor the shop may change.
    for (std::int64_t f : {1, 30, 60, 120, 299}) w.action->Tick(f, 0);
    EXPECT_TRUE(w.lanes->getAllMaterial().empty());
    EXPECT_EQ(w.game.Settings().GetObject("Build.Shop.Info"), shopTime);

    w.action->Tick(300, 0);
    EXPECT_FALSE(w.lanes->getAllMaterial().empty());
    EXPECT_EQ(w.Deliver(), Events{"LaneMat:none"});
    w.action->Tick(61, 0);  // 600 s since the last roll
    EXPECT_NE(w.game.Settings().GetObject("Build.Shop.Info"), shopTime);
}

TEST(EconomyTickTest, NodesRestockOnMultiplesOf65) {
    test::ActionWorld w;
    ASSERT_NE(w.builds->loadInfo(105, "Reef_1", EnumCity::ShallowSea), nullptr);
    // Empties the node. Its row asks for 300 s, which have passed at kT0 + 301, so the stock then
    // waits only for the right frame.
    w.builds->gatherBuild("Reef_1", 50);
    At(test::kT0 + 301);
    w.action->Tick(64, 0);
    EXPECT_EQ(w.builds->GetInfo("Reef_1")->stock, 0);
    w.action->Tick(130, 0);
    EXPECT_EQ(w.builds->GetInfo("Reef_1")->stock, 50);
}

TEST(EconomyTickTest, CooldownsCountDownEveryFrameAndFeedTheEquipmentDouble) {
    test::ActionWorld w;
    // While this key is counting down, adEquipDouble() answers 2; two steps take 1.5 to 0.5 and
    // then remove it, which brings the answer back to 1.
    w.action->SetCD("AD_EquipeDouble_Effective", 1.5f);
    w.action->SetADCD(EnumDock::FarmDock1);
    EXPECT_EQ(w.equip->adEquipDouble(), 2);
    EXPECT_FALSE(w.action->IsMarovaADAready(EnumDock::FarmDock1));
    w.action->Tick(1, 1.f);
    EXPECT_EQ(w.action->GetRemainCD("AD_EquipeDouble_Effective"), 0.5f);
    w.action->Tick(2, 1.f);
    EXPECT_TRUE(w.action->IsCDAvailable("AD_EquipeDouble_Effective"));
    EXPECT_TRUE(w.action->IsMarovaADAready(EnumDock::FarmDock1));
    EXPECT_EQ(w.equip->adEquipDouble(), 1);
}

TEST(EconomyTickTest, TheFrameLoopDrivesTheTicks) {
    test::ActionWorld w;
    w.exchange->addExchange(EnumMaterial::StoneBrick, 1);
    // The clock stands still here, which is enough because StoneBrick needs no time per unit.
    w.game.Frames(31);  // frame 30 was among them
    EXPECT_EQ(w.Has(EnumMaterial::StoneBrick), 1);
}

}  // namespace
}  // namespace Marova

namespace Marova {
namespace {

// An empty procedure that keeps the game in a state where ticks must do nothing.
struct Waiting : framework::ProcedureBase {};

TEST(EconomyTickTest, NothingTicksBeforeTheStoresAreRestored) {
    test::ActionWorld w;
    std::vector<std::unique_ptr<framework::ProcedureBase>> procedures;
    procedures.push_back(std::make_unique<Waiting>());
    ASSERT_TRUE(GameEntry::Procedure->Initialize(*GameEntry::Fsm, std::move(procedures)));
    ASSERT_TRUE(GameEntry::Procedure->StartProcedure<Waiting>());
    w.exchange->addExchange(EnumMaterial::StoneBrick, 1);
    const std::string shop = w.game.Settings().GetObject("Build.Shop.Info");
    At(test::kT0 + 3600);
    // 300 * 13 * 61 = 237900 is a multiple of 30, 61, 65 and 300, so all the frame intervals used
    // above fall due at once, and an hour has passed. Only the current procedure holds the work
    // back.
    w.action->Tick(300 * 13 * 61, 0);
    EXPECT_EQ(w.Has(EnumMaterial::StoneBrick), 0);
    EXPECT_EQ(w.game.Settings().GetObject("Build.Shop.Info"), shop);
}

}  // namespace
}  // namespace Marova
