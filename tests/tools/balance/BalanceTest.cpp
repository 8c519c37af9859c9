/*
 * Checks a balance checker against a small world made up of table texts and map data. Fixture
 * holds both in editable form, so a test can change one thing and then call Run, which loads the
 * tables, derives the Hex table if none was given, and returns the report. The first test expects
 * that world to pass, and the second breaks it in one way at a time and looks for the matching
 * issue. The last test covers the readers that fill a World from map and scene JSON.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tools/balance/Balance.h"

using namespace balance;

namespace {

std::string Table(const std::string& header, const std::vector<std::string>& rows) {
    // The header line starts with "#" and each row with a tab, so the first column is left free
    // for that mark and the values start in the second.
    std::string out = "#\t" + header + "\n";
    for (const std::string& r : rows) out += "\t" + r + "\n";
    return out;
}

// Three tool chains of 16 ranks; every rank after the first costs a little Coral.
std::string EquipText(const std::string& cost = "Coral,5") {
    std::vector<std::string> rows;
    const std::pair<int, const char*> tools[] = {{2001, "Harmmer"}, {1001, "Fishingrod"}, {3001, "Weapon"}};
    for (auto [base, kind] : tools)
        for (int level = 1; level <= 16; ++level) {
            // Ids run on from the base: rank 1 of base 2001 is 2001 and points to 2002, and rank
            // 16 is 2016 and points to 0, which ends the chain.
            std::string id = std::to_string(base + level - 1);
            std::string next = level < 16 ? std::to_string(base + level) : "0";
            std::string attack = std::string(kind) == "Weapon" ? "20" : std::to_string(level);
            // Rank 1 has an empty cost, so each chain can be started for free. A cost nobody can
            // pay therefore stops a tool at level 1, as the Sapphire case expects.
            rows.push_back(id + "\t1\t" + std::to_string(level) + "\t" + next + "\t1\tx\t" + kind + "\t0\tDock\ta\tb\t" +
                           attack + "\t0\t10\t1\t" + (level > 1 ? cost : "") + "\tm\tCoin,1");
        }
    return Table("Id", rows);
}

// A small world: coral and a shop and all docks at the start, two tiles of coral, a third tile that
// asks for canned fish from a city the second tile reveals.
struct Fixture {
    World world;
    std::map<std::string, std::string> tables;

    // Everything is consistent as built here. A case in EachDeadEndIsCaught depends on that, since
    // its one change should be what breaks the world.
    Fixture() {
        // The node yields material 1002 and uses entity 103, both of which have Coral rows in the
        // tables below.
        Gen coral{GenKind::Node, "Coral_2_0", 1002, false, 103};
        Gen shop{GenKind::Shop, "Shop_0"};
        Part start{"Extra_0", {coral, shop}};
        for (int dock = 101; dock <= 104; ++dock) {
            Gen d{GenKind::Dock, "Dock_" + std::to_string(dock)};
            d.dock = dock;
            start.gens.push_back(d);
        }
        Gen city{GenKind::City, "City_0"};
        city.city = 101;
        world.parts = {{"Coral_2", {"Coral_2", {}}}, {"Coral_3", {"Coral_3", {}}}, {"Extra_0", start},
                       {"City_0", {"City_0", {city}}}};
        // The tiles form a chain. Tile 0 asks 10 coral and tile 1 asks 20, and opening tile 1
        // reveals City_0, where the 3 cans for tile 2 can be had. Each tile names the one before
        // it as its prerequisite.
        world.tiles = {{"ShallowSea_0", 101, 0, {{1002, 10}}, {}, {}},
                       {"ShallowSea_1", 101, 1, {{1002, 20}}, {"ShallowSea_0"}, {"City_0"}},
                       {"ShallowSea_2", 101, 2, {{2001, 3}}, {"ShallowSea_1"}, {}}};
        world.mapRegions = {101};
        world.routes = {"Way_101_102", "Way_102_101"};
        tables["Equip"] = EquipText();
        tables["HeroLevel"] = Table("Id", {"1\tn\ta\tm\t\t0\t100\t2\td\tCoin,1"});
        tables["Build"] = Table("Id", {"103\t103\tCoral\tc\td\t1\tCoral\t1002\t60\t30"});
        tables["Entity"] = Table("Id", {"103\tCoral\tCoral\tBuild/Coral\tDefault"});
        tables["Material"] = Table("Id", {"1001\tFish\tFish\t1\t0\t2\t\ts\t0\ta\t1\ta",
                                          "1002\tCoral\tCoral\t1\t0\t2\t\ts\t0\ta\t1\ta",
                                          "2001\tCan\tCannedFish\t2\t0\t9\tCoral,4\ts\t0\ta\t2\ta"});
        tables["Dock"] = Table("Id", {"101\ta\tFarmDock1\t0", "102\ta\tFishDock1\t1", "103\ta\tWeaponDock1\t2",
                                      "104\ta\tHeroDock1\t3"});
        tables["City"] = Table("Id", {"101\ts\tShallowSea\t1\td\tCoral\t2001\t4\ta\t10\t60"});
        std::vector<std::string> props;
        // Four properties with five levels each give ids 1 to 20, and the value rises by 10 a
        // level from 0 to 40.
        for (int prop = 101, id = 1; prop <= 104; ++prop)
            for (int level = 1; level <= 5; ++level, ++id)
                props.push_back(std::to_string(id) + "\t101\t" + std::to_string(prop) + "\t" + std::to_string(level) +
                                "\t" + std::to_string((level - 1) * 10) + "\t1");
        tables["CityPropLevel"] = Table("Id", props);
        tables["Task"] = Table("Id", {"101\tMain\tGather\ti\t1\t0\t0\t101\t1002,10\tCoin,5\tCoin,10\t0\t1"});
    }

    // The other tables are loaded first because HexTableText needs them to write the tile costs.
    // The derived Hex text is kept in tables, so a change to the world after a first Run would be
    // checked against the old costs.
    Report Run() {
        Tables t;
        std::string error;
        EXPECT_TRUE(t.Load(tables, error)) << error;
        // A Hex table set by the test is left alone, which lets a case supply one that disagrees
        // with the map.
        if (!tables.count("Hex")) {
            tables["Hex"] = HexTableText(t, world);
            EXPECT_TRUE(t.Load({{"Hex", tables["Hex"]}}, error)) << error;
        }
        return Check(t, world);
    }
};

// The rule must match exactly and the text may be any part of the message. Further issues are
// ignored, since one change can break several rules.
bool HasIssue(const Report& r, const std::string& rule, const std::string& text) {
    for (const Issue& i : r.issues)
        if (i.rule == rule && i.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(Balance, ASmallConsistentWorldHasNoDeadEndAndAnEstimate) {
    Fixture f;
    Report r = f.Run();
    EXPECT_TRUE(r.Passed()) << FormatReport(r);
    ASSERT_EQ(r.seas.size(), 1u);
    EXPECT_EQ(r.seas[0].opened, 3);
    // 10 coral for the first tile and 20 for the second. The coral that goes into cans is counted
    // apart, in rawForProducts.
    EXPECT_EQ(r.seas[0].materials[1002], 30);
    EXPECT_EQ(r.seas[0].rawForProducts[1002], 12);  // three cans of four coral each
    EXPECT_GT(r.seas[0].gatherSeconds, 0);
    EXPECT_DOUBLE_EQ(r.seas[0].exchangeSeconds, 12);  // three cans, four seconds each
}

TEST(Balance, EachDeadEndIsCaught) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        const char* rule;
        const char* text;
    };
    // Each case makes one change and names the rule and message it must cause. The same change can
    // serve twice: an Ice cost on tile 0 has no source, and it also leaves the two tiles behind it
    // shut. The lane case works because the world has routes both ways while its table lists only
    // one.
    const Case cases[] = {
        {"a cost nobody yields", [](Fixture& f) { f.world.tiles[0].conditions = {{1007, 5}}; }, "no-source",
         "ShallowSea_0 asks Ice"},
        {"a product whose city comes later",
         [](Fixture& f) { f.world.tiles[1].conditions = {{2001, 1}}; }, "no-source", "ShallowSea_1 asks CannedFish"},
        {"tiles behind a shut tile", [](Fixture& f) { f.world.tiles[0].conditions = {{1007, 5}}; }, "locked-tile",
         "2 tiles of ShallowSea stay behind"},
        {"a prerequisite that is no tile", [](Fixture& f) { f.world.tiles[2].pre = {"ShallowSea_9"}; }, "locked-tile",
         "waits for ShallowSea_9, which is no tile"},
        {"a task kind that never counts",
         [](Fixture& f) { f.tables["Task"] = Table("Id", {"101\tM\tn\ti\t1\t0\t0\t115\t2001,3\tCoin,5\tCoin,10\t0\t1"}); },
         "task", "never advances"},
        {"a task goal of zero",
         [](Fixture& f) { f.tables["Task"] = Table("Id", {"101\tM\tn\ti\t1\t0\t0\t101\t1002,0\tCoin,5\tCoin,10\t0\t1"}); },
         "task", "goal is 0"},
        {"a task gathering what no node yields",
         [](Fixture& f) { f.tables["Task"] = Table("Id", {"101\tM\tn\ti\t1\t0\t0\t101\t1007,5\tCoin,5\tCoin,10\t0\t1"}); },
         "task", "Ice is gathered from no reachable node"},
        {"a zero amount in a cost", [](Fixture& f) { f.tables["Equip"] = EquipText("Coral,0"); }, "amount",
         "asks 0 Coral"},
        {"a negative amount in a tile", [](Fixture& f) { f.world.tiles[2].conditions = {{1002, -4}}; }, "amount",
         "ShallowSea_2 asks -4 Coral"},
        {"a zero recipe",
         [](Fixture& f) {
             // Coral keeps its row because the canned fish recipe still refers to it, now with an
             // amount of 0.
             f.tables["Material"] = Table("Id", {"1002\tCoral\tCoral\t1\t0\t2\t\ts\t0\ta\t1\ta",
                                                 "2001\tCan\tCannedFish\t2\t0\t9\tCoral,0\ts\t0\ta\t2\ta"});
         },
         "amount", "ProduceCost asks 0 Coral"},
        {"a lane with one direction",
         [](Fixture& f) { f.tables["ShipLane"] = Table("Id", {"1\t101\t102\tCoin,5\t60\tWay_101_102"}); }, "lane",
         "has no lane the other way"},
        {"a tool rank nobody can pay", [](Fixture& f) { f.tables["Equip"] = EquipText("Sapphire,5"); }, "no-source",
         "Harmmer stops at level 1"},
        {"a Hex row that disagrees with the map",
         [](Fixture& f) {
             // Writes the Hex table that fits the world, then raises its first "Coral,10", the
             // cost of ShallowSea_0, to 11. Because the table is now set, Run will not derive a
             // matching one.
             Tables t;
             std::string error;
             t.Load(f.tables, error);
             std::string hex = HexTableText(t, f.world);
             hex.replace(hex.find("Coral,10"), 8, "Coral,11");
             f.tables["Hex"] = hex;
         },
         "hex", "differs from the map's cost of ShallowSea_0"},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps one change from reaching the next.
        Fixture f;
        c.change(f);
        Report r = f.Run();
        EXPECT_TRUE(HasIssue(r, c.rule, c.text)) << c.name << "\n" << FormatReport(r);
    }
}

TEST(Balance, ReadsTheMapAndTheSceneAsTheGameWrites) {
    World w;
    std::string error;
    // Entries are read into the same World that the scene is added to further down.
    ASSERT_TRUE(ReadMapFile(R"({"DeepSea_0": {"Guid": "DeepSea_0", "MapId": 102, "conditions": [{"matId": 1004, "unlockNumber": 20}],
        "preunlockHexIds": ["ShallowSea_3"], "RelateGuid": "Reef_1", "ExtraRelateGuids": ["City_1"]}})",
                            102, w, error))
        << error;
    ASSERT_EQ(w.tiles.size(), 1u);
    EXPECT_EQ(w.tiles[0].serial, 0);
    EXPECT_EQ(w.tiles[0].conditions[0].amount, 20);
    // Both kinds of related part end up in one list, with RelateGuid ahead of the extra ones.
    EXPECT_EQ(w.tiles[0].reveals, (std::vector<std::string>{"Reef_1", "City_1"}));
    ASSERT_TRUE(ReadScene(R"({"objects": [
        {"name": "Main", "children": [{"name": "Reef", "children": [{"name": "Reef_1", "children": [
            {"name": "Reef_1_0", "components": [{"type": "MatGen", "matEntity": "Reef"}]},
            {"name": "Wood_Reef_1_1", "components": [{"type": "MatGen", "matEntity": "None", "entityId": "WoodShip"}]},
            {"name": "spawn", "components": [{"type": "MonsterGen", "monsterId": "Shark", "monsterEntity": "Shark"}]},
            {"name": "decor"},
            {"name": "late", "components": [{"type": "CityGen", "buildType": "DOCK", "dockType": "FishDock1"}]}]}]}]},
        {"name": "ShipLineWayRoot", "children": [{"name": "Way_101_102"}]}]})",
                          w, error))
        << error;
    const Part& part = w.parts.at("Reef_1");
    ASSERT_EQ(part.gens.size(), 3u);  // the walk stops at the first child without a generator
    // The first generator gets entity 105 from its matEntity, Reef. The second has "None" there,
    // so its entity comes from WoodShip, 180, and its material, 1003, goes with the leading "Wood"
    // of a name that also contains "Reef".
    EXPECT_EQ(part.gens[0].material, 1004);
    EXPECT_EQ(part.gens[0].entity, 105);
    EXPECT_EQ(part.gens[1].material, 1003);
    EXPECT_EQ(part.gens[1].entity, 180);
    EXPECT_EQ(part.gens[2].monster, 102);
    // Routes are taken from the names of the children under ShipLineWayRoot.
    EXPECT_TRUE(w.routes.count("Way_101_102"));
}

}  // namespace
