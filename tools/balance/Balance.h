#pragma once
// The balance check: a static walk over the tables and the generated world that finds the dead ends
// a player would hit (a cost nobody can pay, a tile behind a tile that never opens, a task that never
// counts, a lane with one direction, a zero amount) and a rough estimate per sea of what its tiles ask.
//
// The world is read from what the game reads: the map description files (tiles, costs,
// prerequisites, revealed parts) and the main scene (the generators of every part, the lane routes).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace framework {
class DataTableManager;
class LoadQueue;
}  // namespace framework

namespace balance {

struct Need {
    int mat = 0;
    int amount = 0;
};

struct Tile {
    std::string guid;
    int city = 0;    // MapId
    int serial = 0;  // the number after "_"
    std::vector<Need> conditions;
    std::vector<std::string> pre;
    std::vector<std::string> reveals;  // RelateGuid first, then ExtraRelateGuids
};

enum class GenKind { Node, City, Shop, Dock, Monster, Ad, Door, FishEnter };

struct Gen {
    GenKind kind = GenKind::Node;
    std::string name;   // the scene object (node names are stock keys)
    int material = 0;   // Node: the material its name prefix gathers
    bool rod = false;   // Node: gathered with the fishing rod
    int entity = 0;     // Node, Ad: the entity type (the DRBuild row)
    int city = 0;       // City: cityType
    int dock = 0;       // Dock: dockType
    int monster = 0;    // Monster: monsterId
    int doorParts = 0;  // Door: children of "active"
};

struct Part {
    std::string name;
    std::vector<Gen> gens;
};

struct World {
    std::vector<Tile> tiles;             // in map order, regions in file order
    std::map<std::string, Part> parts;   // by part name
    std::set<std::string> routes;        // children of "ShipLineWayRoot"
    std::set<int> mapRegions;            // regions with a map file
};

// One map description file (`{guid: {...}}`) of region `city`; appends its tiles.
bool ReadMapFile(const std::string& text, int city, World& world, std::string& error);
// The main scene: parts under "Main/<Group>/<Part>" with their generators, and the lane routes.
bool ReadScene(const std::string& text, World& world, std::string& error);

// The tables, parsed from their text form; a table not given is empty.
class Tables {
public:
    Tables();
    ~Tables();
    // `texts`: table name -> text form.
    bool Load(const std::map<std::string, std::string>& texts, std::string& error);
    bool LoadDir(const std::string& folder, std::string& error);
    framework::DataTableManager& Store() const { return *store_; }

private:
    std::unique_ptr<framework::LoadQueue> queue_;
    std::unique_ptr<framework::DataTableManager> store_;
};

struct Issue {
    std::string rule;  // "no-source", "locked-tile", "task", "amount", "lane", "rank", "hex", "data"
    std::string text;
};

struct SeaEstimate {
    std::string region;
    int tiles = 0;
    int opened = 0;  // tiles the walk could open
    std::map<int, long long> materials;      // what the tiles ask, by material
    std::map<int, long long> rawForProducts; // source units the products need
    double gatherSeconds = 0;
    double exchangeSeconds = 0;
    int rankUps = 0;                          // tool and hero rank-ups the walk bought in this sea
    std::map<int, long long> rankUpMaterials;
    double rankUpSeconds = 0;
    int hammerAtEntry = 0, rodAtEntry = 0;
    std::vector<std::string> notes;
};

struct Report {
    std::vector<Issue> issues;
    std::vector<SeaEstimate> seas;
    bool Passed() const { return issues.empty(); }
};

// Seconds per tool stroke assumed by the estimate.
constexpr double kStrokeSeconds = 1.0;

Report Check(const Tables& tables, const World& world);

// The Hex table that matches the world: one row per tile, its cost as the map gives it.
std::string HexTableText(const Tables& tables, const World& world);

std::string FormatReport(const Report& report);

}  // namespace balance
