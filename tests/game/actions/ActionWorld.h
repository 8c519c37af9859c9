/*
 * Builds the shared world for the action tests in a fixed sequence: clock, table rows, components,
 * their initialisation, then the event recorder. A test changes the stores or calls the
 * dispatcher, then reads the consequences in two ways: Deliver() runs the queued events and
 * returns them as text, and Snapshot() turns the saved settings into a map that can be compared
 * before and after. Both give plain strings, so a failed comparison shows directly what differed.
 */
#pragma once
// A game with every progress store, the dispatcher, a small set of rows, and a recorder of the
// events the dispatcher raises (as "Name:payload" lines, in delivery order).
#include <map>
#include <string>
#include <vector>

#include "../../common/GameFixture.h"
#include "engine/core/Clock.h"
#include "framework/event/EventManager.h"
#include "game/actions/ActionData.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova::test {

// Starting instant in Unix seconds. Tests move time by fixing the clock at kT0 plus an offset,
// which makes elapsed times exact.
constexpr std::int64_t kT0 = 1'700'000'000;

// The event handlers capture this, so an ActionWorld must not be copied or moved once built.
class ActionWorld {
public:
    GameFixture game;
    // These pointers are null until Start() fills them.
    PlayerMaterial* bag = nullptr;
    PlayerEquip* equip = nullptr;
    PlayerHero* hero = nullptr;
    PlayerCity* city = nullptr;
    PlayerShipLane* lanes = nullptr;
    BuildInfoComponent* builds = nullptr;
    PlayerExchange* exchange = nullptr;
    ShopComponent* shop = nullptr;
    PlayerActionComponent* action = nullptr;
    // Lines recorded but not yet handed out: the handlers append here and Deliver() empties it.
    std::vector<std::string> events;

    ActionWorld() {
        // Comes before the stores are created, so that times they save start from kT0 and not from
        // the real clock.
        engine::Clock::SetFixed(double(kT0));
        // Each row begins with a tab, which leaves its first column empty, and blank fields keep
        // their tabs because dropping one would shift the columns after it. WoodBrick's recipe is
        // two spaces rather than nothing. Pearl's 2000000000 fits a 32-bit integer, whose maximum
        // is 2147483647, but twice that does not.
        game.AddRows("Material",
                     "\t1001\tFish\tFish\t1\t0\t2\t\tSea\t0\tFish\t1\tFish\n"
                     "\t1002\tCoral\tCoral\t1\t0\t6\t\tReef\t0\tCoral\t1\tCoral\n"
                     "\t1003\tWood\tWood\t1\t0\t1\t\tTree\t0\tWood\t1\tWood\n"
                     "\t1004\tStone\tStone\t1\t0\t3\t\tReef\t0\tStone\t1\tStone\n"
                     "\t1010\tCoin\tCoin\t1\t0\t1\t\tAll\t0\tCoin\t5\tCoin\n"
                     "\t2001\tCannedFish\tCannedFish\t2\t0\t20\tFish,3\tExchange\t0\tCan\t3\tCan\n"
                     "\t2003\tStoneBrick\tStoneBrick\t2\t0\t20\tStone,2\tExchange\t0\tBrick\t3\tBrick\n"
                     "\t2004\tWoodBrick\tWoodBrick\t2\t0\t20\t  \tExchange\t0\tBrick\t3\tBrick\n"
                     "\t2009\tPearl\tPearl\t2\t0\t2000000000\t\tSea\t0\tPearl\t3\tPearl\n");
        // Rank 3's cost names Coin twice; rank 4 has no cost at all.
        game.AddRows("HeroLevel",
                     "\t1\tSailor\tHero1\tHero1\t\t0\t100\t2\tA\t\n"
                     "\t2\tMate\tHero2\tHero2\tCoin,100;Wood,20\t1\t120\t3\tB\t\n"
                     "\t3\tBosun\tHero3\tHero3\tCoin,30;Coin,30\t1\t150\t4\tC\t\n"
                     "\t4\tCaptain\tHero4\tHero4\t\t1\t200\t5\tD\t\n");
        // Hammer 1 -> 2 keeps its model; 2 -> 3 names Stone twice and changes it; 3 is the last.
        game.AddRows("Equip",
                     "\t1001\t1\t1\t1002\t1\tRod\tFishingrod\t0\tDock\tR1\tR1o\t5.9\t0\t0\t0\t\tRod1\t\n"
                     "\t1002\t1\t2\t0\t1\tRod\tFishingrod\t0\tDock\tR2\tR2o\t7\t0\t0\t0\t\tRod2\t\n"
                     "\t2001\t2\t1\t2002\t1\tHammer\tHarmmer\t0\tDock\tH1\tH1o\t2.7\t0\t0\t0\t\tHammer1\t\n"
                     "\t2002\t2\t2\t2003\t1\tHammer\tHarmmer\t0\tDock\tH2\tH2o\t4\t0\t0\t0\tStone,3\tHammer1\t\n"
                     "\t2003\t2\t3\t-1\t1\tHammer\tHarmmer\t0\tDock\tH3\tH3o\t6\t0\t0\t0\tStone,2;Stone,2\tHammer3\t\n"
                     "\t3001\t3\t1\t0\t1\tGun\tWeapon\t0\tDock\tW1\tW1o\t1\t0\t0\t0\t\tGun1\t\n");
        // ShallowSea makes CannedFish at 6 s a unit; DeepSea's StoneBrick takes no time (4 - 4).
        game.AddRows("City",
                     "\t101\tShallow\tShallowSea\t1\t-\tFish\t2001\t6\tS\t100\t600\n"
                     "\t102\tDeep\tDeepSea\t1\t-\tStone\t2003\t4\tD\t100\t600\n"
                     "\t103\tStorm\tStormSea\t1\t-\tWood\t2004\t7\tT\t100\t600\n");
        // The last column is taken off the city's seconds per unit. ShallowSea stays at 6 on level
        // 1 and would drop to 5 on level 2, while the 4 of DeepSea brings its 4 seconds to 0.
        game.AddRows("CityPropLevel",
                     "\t1\t101\t101\t1\t0\t0\n"
                     "\t2\t101\t101\t2\t50\t1\n"
                     "\t3\t102\t101\t1\t0\t4\n");
        // One row for each direction between cities 101 and 102, with different cargo, so StormSea
        // (103) has no lane.
        game.AddRows("ShipLane",
                     "\t1\t101\t102\tFish,1\t60\t\n"
                     "\t2\t102\t101\tCoin,2\t60\t\n");
        // Coral needs tool rank 2; stone rank 1; fish rank 1.
        game.AddRows("Build",
                     "\t103\t103\tCoral\tCoral\tReef\t2\tCoral\t1002\t300\t7\n"
                     "\t105\t105\tReef\tReef\tReef\t1\tStone\t1004\t300\t50\n"
                     "\t101\t101\tRedFish\tRedFish\tFish\t1\tFish\t1001\t300\t50\n");
        game.AddRows("Entity", "\t128\tDock\tDock\tBuild/Dock\tCity\n");
        Start();
    }

    // Adds all the components before the first init call, so an init that looks up another store
    // can find it. The dispatcher starts last, once the stores hold their data.
    void Start() {
        bag = game.Add<PlayerMaterial>();
        equip = game.Add<PlayerEquip>();
        hero = game.Add<PlayerHero>();
        city = game.Add<PlayerCity>();
        lanes = game.Add<PlayerShipLane>();
        builds = game.Add<BuildInfoComponent>();
        action = game.Add<PlayerActionComponent>();
        exchange = game.Add<PlayerExchange>();
        shop = game.Add<ShopComponent>();
        bag->initMaterial();
        equip->initEquip();
        hero->initHero();
        city->initCity();
        lanes->initShipLane();
        builds->initBuilds();
        exchange->initExchange();
        shop->initShop();
        action->Start();
        Record();
        // Throws away whatever initialisation queued, so a test's first Deliver() holds only
        // events that it caused itself.
        Deliver();
    }

    // Delivers the queued events and answers what was recorded since the last call.
    std::vector<std::string> Deliver() {
        // The handlers run inside this call, so it has to come before the lines are taken.
        GameEntry::Event->Update();
        // Hands the lines over and leaves an empty vector behind, so no event is reported by two
        // calls.
        return std::exchange(events, {});
    }

    // Every settings value as text: equal snapshots mean no store changed.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> out;
        game.Settings().ForEach([&](const std::string& key, const framework::SettingValue& v) {
            // The type is part of the text so that values of different types stay distinct even
            // when their number and string are equal, such as an integer 0 and an empty string.
            out[key] = std::to_string(int(v.type)) + ":" + std::to_string(v.i) + ":" + v.s;
        });
        return out;
    }

    // Goes through the store itself, so an event that it raises is queued as well; call Deliver()
    // afterwards if the test compares events.
    void Give(EnumMaterial id, std::int32_t n) { bag->AddMaterial(id, n); }
    std::int32_t Has(EnumMaterial id) const { return bag->getMaterialItemNumber(id); }

private:
    // Subscribes to E and stores the text that describe makes of each event. describe is captured
    // by value because it is still needed after this call returns, and the cast to E relies on the
    // subscription being made under E's own id.
    template <class E, class F>
    void On(F describe) {
        GameEntry::Event->Subscribe(E::EventId(), [this, describe](void*, const framework::GameEventArgs& e) {
            events.push_back(describe(static_cast<const E&>(e)));
        });
    }
    static std::string Num(std::int32_t v) { return std::to_string(v); }
    // All handlers append to the same vector, which keeps the order between different event types.
    // An event type without an entry here leaves no line.
    void Record() {
        On<PlayerMatChangeEventArgs>([](const auto&) { return std::string("MatChange"); });
        On<EquipValueChangeEventArgs>([](const auto&) { return std::string("EquipValue"); });
        On<EquipModelChangeEventArgs>([](const auto& e) { return "EquipModel:" + EnumToString(e.equipType); });
        On<UnlockCityEventArgs>([](const auto& e) { return "UnlockCity:" + EnumToString(e.cityId); });
        On<PlayerExChangeEventArgs>(
            [](const auto& e) { return "Exchange:" + EnumToString(e.matierId) + ":" + Num(e.number); });
        On<PlayerLaneMatChangeEventArgs>([](const auto& e) {
            std::string s = "LaneMat:";
            // A null list gives "LaneMat:none" and an empty one just "LaneMat:", so the two can be
            // told apart. One fish would read "LaneMat:Fish,1;".
            if (!e.mateItem) return s + "none";
            for (const MaterialItem& m : *e.mateItem) s += EnumToString(m.id) + "," + Num(m.number) + ";";
            return s;
        });
        On<ShowEntityInLevelEventArgs>([](const auto& e) {
            // An event without entity data shows "-" in place of the type id.
            return "Show:" + e.entityType + ":" + (e.entityData ? Num(e.entityData->TypeId) : std::string("-"));
        });
        On<ShowArrowEventArgs>([](const auto& e) {
            return "Arrow:" + EnumToString(e.entityId) + ":" + Num(e.dataId) + ":" + e.groupName;
        });
        // Prints only the fields that are set, as in "Action:ProduceMat mat=StoneBrick n=4". A
        // number or rank of 0 therefore looks the same as one that was not given.
        On<PlayerActionEventArgs>([](const auto& e) {
            std::string s = "Action:" + EnumToString(e.actionType);
            if (const ActionData* d = e.actionData.get()) {
                if (d->materialId != EnumMaterial::None) s += " mat=" + EnumToString(d->materialId);
                if (d->number) s += " n=" + Num(d->number);
                if (d->rank) s += " rank=" + Num(d->rank);
                if (d->cityId != EnumCity::None) s += " city=" + EnumToString(d->cityId);
                if (d->cityPropId != EnumCityProp::None) s += " prop=" + EnumToString(d->cityPropId);
                // Chosen by action type instead of by a None check, so lines of other actions
                // never show equipId, whatever it holds.
                if (e.actionType == EnumActionType::UpWeapon) s += " equip=" + EnumToString(d->equipId);
            }
            return s;
        });
    }
};

}  // namespace Marova::test
