/*
 * Checks the player's actions (rank-ups, exchange orders, cities, ship lanes, sales and ad nodes)
 * for their result code, their number, the events they raise and their effect on the stores. Most
 * tests are tables of Case rows that RunCase plays one by one, each in a new ActionWorld, so rows
 * share no state and their order is free. A refusal must raise nothing and leave the snapshot of
 * the stores unchanged, which RunCase checks for every row whose code is not Success. The ad node
 * test is written out by hand because it needs a scene object and two calls in a row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ActionWorld.h"
#include "engine/scene/GameObject.h"
#include "game/world/MatTargetable.h"

namespace Marova {
namespace {

using Events = std::vector<std::string>;

// One action from a prepared state: its code and number, the events it raised, and whether the
// stores were left untouched.
struct Case {
    // Put into the failure trace by RunCase, since all rows of a table fail at the same source
    // lines.
    const char* name;
    // May be null when the default world is already the wanted state.
    std::function<void(test::ActionWorld&)> prepare;
    std::function<retMsg(PlayerActionComponent&)> act;
    EnumErrorCode code;
    // Its meaning depends on the action: the total price for a sale, the amount really taken for a
    // consume, and 0 in the other rows, refusals included.
    std::int32_t number;
    Events events;  // a refusal raises none and must leave every store as it was
    // Runs last, after the events have been delivered, and may be left out.
    std::function<void(test::ActionWorld&)> check = {};
};

// The steps have a fixed order: prepare, drop the events that raised, take the snapshot, act, then
// collect the new events. Without the first delivery, the MatChange from giving materials would be
// counted as the action's own.
void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    test::ActionWorld w;
    if (c.prepare) c.prepare(w);
    w.Deliver();
    const auto before = w.Snapshot();
    const retMsg r = c.act(*w.action);
    EXPECT_EQ(r.code(), c.code);
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(w.Deliver(), c.events);
    if (c.code != EnumErrorCode::Success) {
        // Compared after delivery, so a change made by an event handler would be caught as well as
        // one made by the action.
        EXPECT_EQ(w.Snapshot(), before);
    }
    if (c.check) c.check(w);
}

// Sets the hero's row directly, without cost or rank check. The id must exist in the table,
// because the result of the lookup is dereferenced.
void HeroAt(test::ActionWorld& w, int id) { w.hero->updateHero(*PlayerHero::getHeroById(id)); }
// Puts the hammer on a given row without paying for it, so a row of the table can start at any
// rank.
void HammerAt(test::ActionWorld& w, int id) { w.equip->updateEquip(EnumFarmEquip::Harmmer, id); }

TEST(PlayerActionTest, HeroRankUp) {
    // The payment is reported first, then the changed values, the action with the new rank and
    // finally the particle effect.
    const Events up = {"MatChange", "EquipValue", "Action:UpHero rank=2", "Show:EntityParticleAutoHide:383"};
    // The first step costs 100 Coin and 20 Wood, so 19 Wood is refused and the Coin must stay too.
    // Hero 2 pays 60 Coin in two entries: 59 would pass a check of each 30 on its own but fails
    // the sum, and 61 leaves 1. An empty cost at hero 3 means the step cannot be bought, not that
    // it is free, while hero 4 has no further step and gets a code of its own.
    const Case cases[] = {
        {"one material short", [](auto& w) { w.Give(EnumMaterial::Coin, 100), w.Give(EnumMaterial::Wood, 19); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"everything held", [](auto& w) { w.Give(EnumMaterial::Coin, 100), w.Give(EnumMaterial::Wood, 25); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Success, 0, up,
         [](auto& w) {
             EXPECT_EQ(w.hero->getHeroId(), 2);
             EXPECT_EQ(w.Has(EnumMaterial::Coin), 0);
             // 25 held less 20 paid.
             EXPECT_EQ(w.Has(EnumMaterial::Wood), 5);
         }},
        // Coin named twice: 30 + 30 is checked, not 30 against each entry.
        {"twice-named cost checked as its sum", [](auto& w) { HeroAt(w, 2), w.Give(EnumMaterial::Coin, 59); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"twice-named cost paid in full", [](auto& w) { HeroAt(w, 2), w.Give(EnumMaterial::Coin, 61); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Success, 0,
         {"MatChange", "EquipValue", "Action:UpHero rank=3", "Show:EntityParticleAutoHide:383"},
         [](auto& w) { EXPECT_EQ(w.Has(EnumMaterial::Coin), 1); }},
        {"empty cost cannot be bought", [](auto& w) { HeroAt(w, 3), w.Give(EnumMaterial::Coin, 1000); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"last rank", [](auto& w) { HeroAt(w, 4), w.Give(EnumMaterial::Coin, 1000); },
         [](auto& a) { return a.upHeroRank(); }, EnumErrorCode::Hero_Max_Level, 0, {}},
    };
    for (const Case& c : cases) RunCase(c);
}

// Here the particle event comes before the action event, the reverse of the hero's rank-up, and
// the expected lists depend on it.
TEST(PlayerActionTest, EquipRankUp) {
    // The step from 2001 costs 3 Stone, so 2 is refused. The step from 2002 names Stone twice for
    // 4 in all, so 3 is refused and 4 is accepted; it also changes the model, which adds
    // EquipModel between the payment and the value event. Two different ends of the line give
    // Equip_Max_Level: a missing next row at 2003 and a LevelUpId of 0 on the weapon. The rod does
    // have a next row, but with an empty cost, so it is refused as too expensive instead.
    const Case cases[] = {
        {"short of stone", [](auto& w) { w.Give(EnumMaterial::Stone, 2); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Harmmer); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        // Same model: no model event, the value event still comes.
        {"same model", [](auto& w) { HammerAt(w, 2001), w.Give(EnumMaterial::Stone, 3); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Harmmer); }, EnumErrorCode::Success, 0,
         {"MatChange", "EquipValue", "Show:EntityParticleAutoHide:382", "Action:UpWeapon rank=2 equip=Harmmer"},
         [](auto& w) {
             // The item now carries the id of the next row, so the rank is kept as a row id.
             EXPECT_EQ(w.equip->GetEquipItem(EnumFarmEquip::Harmmer)->equipID, 2002);
             EXPECT_FALSE(w.game.Settings().HasPendingChanges());  // the upgrade flushes
         }},
        {"twice-named stone checked as its sum", [](auto& w) { HammerAt(w, 2002), w.Give(EnumMaterial::Stone, 3); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Harmmer); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"new model", [](auto& w) { HammerAt(w, 2002), w.Give(EnumMaterial::Stone, 4); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Harmmer); }, EnumErrorCode::Success, 0,
         {"MatChange", "EquipModel:Harmmer", "EquipValue", "Show:EntityParticleAutoHide:382",
          "Action:UpWeapon rank=3 equip=Harmmer"}},
        {"no next row", [](auto& w) { HammerAt(w, 2003), w.Give(EnumMaterial::Stone, 40); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Harmmer); }, EnumErrorCode::Equip_Max_Level, 0, {}},
        {"next row with an empty cost", [](auto& w) { w.Give(EnumMaterial::Coin, 40); },
         [](auto& a) { return a.upEquipRank(EnumFarmEquip::Fishingrod); }, EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"LevelUpId 0", nullptr, [](auto& a) { return a.upEquipRank(EnumFarmEquip::Weapon); },
         EnumErrorCode::Equip_Max_Level, 0, {}},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(PlayerActionTest, ExchangeOrders) {
    // One CannedFish takes 3 Fish, so 12 pays for four and 11 does not. Zero and negative orders
    // need a refusal of their own: -3 cans would need -9 Fish, which any bag could pay. A blank
    // recipe is different again and gives Materias_Not_Exchange however much Wood is held.
    const Case cases[] = {
        {"blank recipe whatever is held", [](auto& w) { w.Give(EnumMaterial::Wood, 1000); },
         [](auto& a) { return a.exchangeMat(EnumMaterial::WoodBrick, 1); }, EnumErrorCode::Materias_Not_Exchange, 0,
         {}},
        {"no order of zero", [](auto& w) { w.Give(EnumMaterial::Fish, 30); },
         [](auto& a) { return a.exchangeMat(EnumMaterial::CannedFish, 0); }, EnumErrorCode::Not_Enough_Materias, 0,
         {}},
        {"no negative order", [](auto& w) { w.Give(EnumMaterial::Fish, 30); },
         [](auto& a) { return a.exchangeMat(EnumMaterial::CannedFish, -3); }, EnumErrorCode::Not_Enough_Materias, 0,
         {}},
        {"source short", [](auto& w) { w.Give(EnumMaterial::Fish, 11); },
         [](auto& a) { return a.exchangeMat(EnumMaterial::CannedFish, 4); }, EnumErrorCode::Not_Enough_Materias, 0,
         {}},
        {"ordered", [](auto& w) { w.Give(EnumMaterial::Fish, 12); },
         [](auto& a) { return a.exchangeMat(EnumMaterial::CannedFish, 4); }, EnumErrorCode::Success, 0,
         {"MatChange", "Exchange:CannedFish:0", "Action:ClickProduce mat=CannedFish n=4"},
         [](auto& w) {
             // The Fish is taken when the order is placed, 4 x 3 = 12.
             EXPECT_EQ(w.Has(EnumMaterial::Fish), 0);
             // Fatal, because the next line dereferences the order.
             ASSERT_NE(w.exchange->getExchange(EnumMaterial::CannedFish), nullptr);
             // The order stores the amount asked for in its to field.
             EXPECT_EQ(w.exchange->getExchange(EnumMaterial::CannedFish)->to, 4);
         }},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(PlayerActionTest, CitiesAndLanes) {
    // A lane needs two unlocked cities. With none, with only the city itself, or with the pair
    // already joined, the answer is the same Line_Has_UnLock, so that code alone does not prove a
    // lane exists. Unlocking a lane raises no event, unlike unlocking a city. Raising Produce from
    // level 1 costs 50 Coin, so 49 is refused, and from level 2 there is no next row, so even 900
    // Coin gives City_Max_Level.
    const Case cases[] = {
        {"city unlocked", nullptr, [](auto& a) { return a.unLockCity(EnumCity::ShallowSea); }, EnumErrorCode::Success,
         0, {"UnlockCity:ShallowSea"}},
        {"city unlocked twice", [](auto& w) { w.city->unLockCity(EnumCity::ShallowSea); },
         [](auto& a) { return a.unLockCity(EnumCity::ShallowSea); }, EnumErrorCode::City_Has_Unlock, 0, {}},
        {"no city unlocked", nullptr, [](auto& a) { return a.unLockShipLane(EnumCity::ShallowSea); },
         EnumErrorCode::Line_Has_UnLock, 0, {}},
        {"the only unlocked city", [](auto& w) { w.city->unLockCity(EnumCity::ShallowSea); },
         [](auto& a) { return a.unLockShipLane(EnumCity::ShallowSea); }, EnumErrorCode::Line_Has_UnLock, 0, {}},
        {"a pair with a lane",
         [](auto& w) { w.city->unLockCity(EnumCity::DeepSea), w.city->unLockCity(EnumCity::ShallowSea); },
         [](auto& a) { return a.unLockShipLane(EnumCity::ShallowSea); }, EnumErrorCode::Success, 0, {},
         [](auto& w) { EXPECT_EQ(w.lanes->getUnLockShipLane().size(), 2u); }},
        {"the pair again",
         [](auto& w) {
             w.city->unLockCity(EnumCity::DeepSea), w.city->unLockCity(EnumCity::ShallowSea);
             // The lane is made from ShallowSea to DeepSea while the request names DeepSea, so a
             // pair must be recognised from either end.
             w.lanes->unLockShipLine(EnumCity::ShallowSea, EnumCity::DeepSea);
         },
         [](auto& a) { return a.unLockShipLane(EnumCity::DeepSea); }, EnumErrorCode::Line_Has_UnLock, 0, {}},
        {"coins short", [](auto& w) { w.Give(EnumMaterial::Coin, 49); },
         [](auto& a) { return a.upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce); },
         EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"property raised", [](auto& w) { w.Give(EnumMaterial::Coin, 50); },
         [](auto& a) { return a.upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce); }, EnumErrorCode::Success,
         0, {"MatChange", "Action:UpCityProp rank=2 city=ShallowSea prop=Produce"},
         [](auto& w) {
             // One purchase moves the property up by one level, and the action event reports that
             // same new level as its rank.
             EXPECT_EQ(w.city->getCityPropLevel(EnumCity::ShallowSea, EnumCityProp::Produce), 2);
             EXPECT_EQ(w.Has(EnumMaterial::Coin), 0);
         }},
        {"no next level",
         [](auto& w) { w.city->upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce), w.Give(EnumMaterial::Coin, 900); },
         [](auto& a) { return a.upGradeCity(EnumCity::ShallowSea, EnumCityProp::Produce); },
         EnumErrorCode::City_Max_Level, 0, {}},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(PlayerActionTest, LaneCollectionSalesAndPayments) {
    // The argument of doGetLanMat multiplies what the lanes hold: 3 Fish doubled gives 6. Near the
    // limit the product and the sum in the bag both stop at INT_MAX instead of wrapping, so
    // INT_MAX - 5 Coin doubled, added to 1 held, still gives INT_MAX. Sales refuse 0, -2 and 5 out
    // of 4 held with the same code, and the price total of the Pearl sale is capped like the
    // lanes. Consuming is lenient: asked for 5, it takes the 3 that are held, or 0, and raises
    // MatChange either way.
    const Case cases[] = {
        {"lanes hold nothing", nullptr, [](auto& a) { return a.doGetLanMat(1); }, EnumErrorCode::Line_No_Award, 0, {}},
        {"doubled collection", [](auto& w) { w.lanes->AddMaterial(EnumMaterial::Fish, 3); },
         [](auto& a) { return a.doGetLanMat(2); }, EnumErrorCode::Success, 0, {"MatChange", "LaneMat:Fish,6;"},
         [](auto& w) { EXPECT_EQ(w.Has(EnumMaterial::Fish), 6); }},
        {"doubled collection saturates",
         [](auto& w) { w.lanes->AddMaterial(EnumMaterial::Coin, INT_MAX - 5), w.Give(EnumMaterial::Coin, 1); },
         [](auto& a) { return a.doGetLanMat(2); }, EnumErrorCode::Success, 0,
         {"MatChange", "LaneMat:Coin," + std::to_string(INT_MAX) + ";"},
         [](auto& w) { EXPECT_EQ(w.Has(EnumMaterial::Coin), INT_MAX); }},
        {"sell none", [](auto& w) { w.Give(EnumMaterial::Coral, 4); },
         [](auto& a) { return a.sellMatials(EnumCity::ShallowSea, EnumMaterial::Coral, 0); },
         EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"sell a negative amount", [](auto& w) { w.Give(EnumMaterial::Coral, 4); },
         [](auto& a) { return a.sellMatials(EnumCity::ShallowSea, EnumMaterial::Coral, -2); },
         EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"sell more than held", [](auto& w) { w.Give(EnumMaterial::Coral, 4); },
         [](auto& a) { return a.sellMatials(EnumCity::ShallowSea, EnumMaterial::Coral, 5); },
         EnumErrorCode::Not_Enough_Materias, 0, {}},
        {"sell all held", [](auto& w) { w.Give(EnumMaterial::Coral, 4); },
         [](auto& a) { return a.sellMatials(EnumCity::DeepSea, EnumMaterial::Coral, 4); }, EnumErrorCode::Success, 24,
         {"MatChange", "Action:SellMat mat=Coral n=4"},
         [](auto& w) {
             // Selling the last unit removes the entry from the bag, so the lookup gives null
             // rather than an item with a count of zero.
             EXPECT_EQ(w.bag->getMaterialItem(EnumMaterial::Coral), nullptr);
             // Four Coral at 6 Coin each, the same 24 that the action returned as its number.
             EXPECT_EQ(w.Has(EnumMaterial::Coin), 24);
         }},
        {"sale price saturates", [](auto& w) { w.Give(EnumMaterial::Pearl, 3); },
         [](auto& a) { return a.sellMatials(EnumCity::ShallowSea, EnumMaterial::Pearl, 3); }, EnumErrorCode::Success,
         INT_MAX, {"MatChange", "Action:SellMat mat=Pearl n=3"},
         [](auto& w) { EXPECT_EQ(w.Has(EnumMaterial::Coin), INT_MAX); }},
        {"consume with nothing owned", nullptr,
         [](auto& a) { return retMsg(EnumErrorCode::Success, a.consumeMaterial(EnumMaterial::Wood, 5)); },
         EnumErrorCode::Success, 0, {"MatChange"}},
        {"consume takes what is held", [](auto& w) { w.Give(EnumMaterial::Wood, 3); },
         [](auto& a) { return retMsg(EnumErrorCode::Success, a.consumeMaterial(EnumMaterial::Wood, 5)); },
         EnumErrorCode::Success, 3, {"MatChange"}},
        {"doubled list saturates", [](auto& w) { w.Give(EnumMaterial::Coin, 7); },
         [](auto& a) {
             // Twice 2,000,000,000 is 4,000,000,000, which is above INT_MAX (2,147,483,647), so
             // the doubling has to be capped before the amount is added to the 7 Coin already
             // held.
             a.getMatialItem({MaterialItem(EnumMaterial::Coin, 2'000'000'000), MaterialItem(EnumMaterial::Fish, 2)}, 2);
             // getMatialItem's outcome is not looked at here; a default retMsg stands for Success
             // with number 0, so the row tests only the events and the bag.
             return retMsg();
         },
         EnumErrorCode::Success, 0, {"MatChange"},
         [](auto& w) {
             EXPECT_EQ(w.Has(EnumMaterial::Coin), INT_MAX);
             // The cap on Coin does not affect the next entry: 2 Fish doubled are still 4.
             EXPECT_EQ(w.Has(EnumMaterial::Fish), 4);
         }},
        {"empty list still reports", nullptr,
         [](auto& a) {
             // Nothing is added, yet MatChange is still raised once, so listeners cannot take that
             // event as proof of a changed amount.
             a.getMatialItem(std::vector<MaterialItem>{}, 2);
             return retMsg();
         },
         EnumErrorCode::Success, 0, {"MatChange"}},
        {"speed-up of an order", [](auto& w) { w.exchange->addExchange(EnumMaterial::CannedFish, 2); },
         [](auto& a) { return a.quickExchangeTime(EnumMaterial::CannedFish, 90); }, EnumErrorCode::Success, 0, {},
         [](auto& w) { EXPECT_EQ(w.exchange->getExchange(EnumMaterial::CannedFish)->quickLastTime, test::kT0 + 90); }},
    };
    // The last row shows that speeding up an order raises no event; it only moves the order's
    // quickLastTime, here to 90 past the test clock's kT0.
    for (const Case& c : cases) RunCase(c);
}

// Counts its calls like a normal node, so the test can tell one collection from two.
struct AdNode : MatTargetable {
    MAROVA_COMPONENT(AdNode)
public:
    int hits = 0;
    bool BeGathered() override { return ++hits > 0; }
};

TEST(PlayerActionTest, AdNodeGivesItsWholeStockOnce) {
    test::ActionWorld w;
    engine::GameObject* model = w.game.World().CreateGameObject("AdCoral_1");
    auto* node = w.game.World().CreateGameObject("node")->AddComponent<AdNode>();
    node->matObject = model;
    // Build row 103 gives the node a stock of 7, the number expected below.
    ASSERT_NE(w.builds->loadInfo(103, "AdCoral_1", EnumCity::ShallowSea), nullptr);
    // A null node is refused with a code, and the untouched event queue is confirmed by the exact
    // list checked after the first collection.
    EXPECT_EQ(w.action->getADMat(nullptr).code(), EnumErrorCode::Not_Enough_Materias);

    const retMsg first = w.action->getADMat(node);
    EXPECT_EQ(first.code(), EnumErrorCode::Success);
    // The whole stock comes in one call, with no tool attack, rank or doubling limiting it.
    EXPECT_EQ(first.number, 7);
    EXPECT_EQ(node->hits, 1);
    EXPECT_EQ(w.Has(EnumMaterial::Coral), 7);
    // Only the bag change is reported; a normal gather would also raise an Action:GatherMat event.
    EXPECT_EQ(w.Deliver(), Events{"MatChange"});

    // The stock is used up, so the same node is refused: the number is 0, BeGathered is not called
    // again and no event is raised.
    const retMsg second = w.action->getADMat(node);
    EXPECT_EQ(second.code(), EnumErrorCode::Not_Enough_Materias);
    EXPECT_EQ(second.number, 0);
    EXPECT_EQ(node->hits, 1);
    EXPECT_TRUE(w.Deliver().empty());
}

}  // namespace
}  // namespace Marova
