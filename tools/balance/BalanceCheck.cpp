// The dead-end walk: opens what a player could open, as early as the materials allow, and reports
// what stays shut and why; the per-sea estimate is taken tile by tile along the same walk.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "framework/datatable/DataTableManager.h"
#include "game/data/CombatRows.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"
#include "game/data/ProgressionRows.h"
#include "game/data/WorldRows.h"
#include "game/shell/Constant.h"
#include "tools/balance/Balance.h"

namespace balance {

using namespace Marova;

namespace {

// These parts have no tile that opens them. Explore reveals them before the first round, and
// IndexWorld registers them with a null tile so that ReportParts does not list them as revealed by
// nothing.
constexpr const char* kAlwaysOpen[] = {"Coral_2", "Coral_3", "Extra_0"};
// Stands in wherever no tile gives a region: PartRegion returns it for the always open parts, and
// lastCity_ starts with it, so a rank-up bought before any tile opens is booked on this sea.
constexpr int kFirstRegion = static_cast<int>(EnumCity::ShallowSea);
// The fishing hook widget stays hidden until this tile is open.
constexpr const char* kFishingGate = "ShallowSea_5";
// The three tools and the rows a new player starts with.
constexpr int kSlots = 3;
// The index is the slot number used throughout the walk. It is also cast to EnumFarmEquip, passed
// to DockFor as a dock type and compared with the first number of an UpWeapon task, so changing
// the order changes all of these.
constexpr int kStartRow[kSlots] = {2001, 1001, 3001};  // Harmmer, Fishingrod, Weapon
// Follows on from the tool slots: dock types 0, 1 and 2 raise the tools, 3 raises the hero. An
// UpHero task must carry it as its first number.
constexpr int kHeroDockType = 3;

std::string MatName(int id) { return EnumToString(static_cast<EnumMaterial>(id)); }
std::string SlotName(int slot) { return EnumToString(static_cast<EnumFarmEquip>(slot)); }
std::string CityName(int id) { return EnumToString(static_cast<EnumCity>(id)); }

// Entries as written (amounts not judged); false for an unknown material or a malformed entry.
bool ParseNeeds(std::string_view text, std::vector<Need>& out, std::string& error) {
    out.clear();
    bool ok = detail::ForEachNeedMatEntry(
        text, error, [&](std::string_view name, std::int32_t amount, int, std::int32_t, std::int32_t) {
            EnumMaterial m{};
            // None is refused like an unknown name, so it never enters a cost as if it were a
            // material.
            if (!TryParseEnum<EnumMaterial>(name, m) || m == EnumMaterial::None) {
                error = detail::UnknownMemberError(text, name);
                return false;
            }
            out.push_back({static_cast<int>(m), amount});
            return true;
        });
    // Entries read before the bad one are dropped again. Several callers ignore the return value
    // and simply loop over the list, so a malformed text must leave them nothing to loop over.
    if (!ok) out.clear();
    return ok;
}

// "3,5" gives 3 and 5, and an empty text gives an empty list. An item that is no number becomes 0
// through atoi instead of failing, so callers can judge only the count and the values.
std::vector<int> ParseInts(const std::string& text) {
    std::vector<int> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

// A missing table gives one shared empty list, so loops over it do nothing. The result must stay a
// reference to the same list on each call, because the any_of searches take begin and end from two
// separate calls.
template <class T>
const std::vector<const T*>& Rows(const Tables& t) {
    static const std::vector<const T*> none;
    auto* table = t.Store().GetDataTable<T>();
    return table ? table->GetAllDataRows() : none;
}

// Null stands both for a missing table and for a missing id, so the result needs a test before
// use.
template <class T>
const T* Row(const Tables& t, int id) {
    auto* table = t.Store().GetDataTable<T>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Simulates a player who opens whatever the known material sources allow, repeated until a round
// adds nothing. What the walk has reached is kept in sets that only grow, and the report methods
// then explain what is not in them. One object serves one run, since nothing resets its state.
class Walk {
public:
    Walk(const Tables& t, const World& w, Report& r) : t_(t), w_(w), r_(r) {}

    // The order matters. IndexWorld fills the revealer map that PartRegion needs during the walk,
    // and the report methods from ReportTiles on read the final state that Explore leaves. The
    // three checks in between look only at the tables and the world.
    void Run() {
        IndexWorld();
        CheckAmounts();
        CheckLanes();
        CheckHexRows();
        Explore();
        ReportTiles();
        ReportParts();
        ReportTools();
        ReportNodes();
        ReportMonsters();
        ReportCities();
        ReportAltar();
        ReportTasks();
    }

private:
    void Add(const std::string& rule, const std::string& text) { r_.issues.push_back({rule, text}); }

    // ---- the world's indexes
    void IndexWorld() {
        for (const Tile& tile : w_.tiles) {
            tiles_[tile.guid] = &tile;
            for (const std::string& part : tile.reveals) {
                // emplace keeps the first tile that reveals a part, so on a repeat the iterator
                // still points at that earlier tile and the message can name both. PartRegion goes
                // by the first tile too.
                auto [it, fresh] = revealer_.emplace(part, &tile);
                if (!fresh) Add("data", "part " + part + " is revealed by both " + it->second->guid + " and " + tile.guid);
            }
        }
        // Added after the tiles on purpose: a part that some tile reveals keeps that tile, and the
        // loop above never meets a null pointer when it reads the guid of the earlier revealer.
        for (const char* name : kAlwaysOpen) revealer_.emplace(name, nullptr);
        for (const auto& [name, part] : w_.parts)
            for (const Gen& g : part.gens)
                if (g.kind == GenKind::City) cityGens_.insert(g.city);
    }

    // The cost the game asks for a tile: its Hex row's when it has one, else the map's.
    std::vector<Need> TileCost(const Tile& tile) {
        // A missing row or one that does not parse falls back to the map's cost. A row that parses
        // to no entries still wins, and HaveAll then accepts the tile without any material.
        if (const DRHex* row = HexRow(tile)) {
            std::vector<Need> needs;
            std::string error;
            if (ParseNeeds(row->UnLockCost(), needs, error)) return needs;
        }
        return tile.conditions;
    }

    // City and serial must both match, as serials are looked up per region. The first matching row
    // wins, so a second row for the same tile is never returned here.
    const DRHex* HexRow(const Tile& tile) {
        for (const DRHex* row : Rows<DRHex>(t_))
            if (row->CityId() == tile.city && row->HexSn() == tile.serial) return row;
        return nullptr;
    }

    // ---- amounts
    void CheckNeedColumn(const std::string& where, const std::string& text, bool allowEmpty = true) {
        std::vector<Need> needs;
        std::string error;
        // A text that does not parse gives a single "data" issue and ends the check, since no
        // amounts are left to judge.
        if (!ParseNeeds(text, needs, error)) {
            Add("data", where + ": " + error);
            return;
        }
        // An empty column is normally fine and means no cost or no drop. The task award columns
        // pass false, so for them an empty text is an issue.
        if (needs.empty() && !allowEmpty) Add("amount", where + " is empty");
        for (const Need& n : needs)
            if (n.amount <= 0) Add("amount", where + " asks " + std::to_string(n.amount) + " " + MatName(n.mat));
    }

    void CheckAmounts() {
        for (const DRHex* row : Rows<DRHex>(t_)) {
            std::string at = "Hex " + std::to_string(row->Id());
            CheckNeedColumn(at + " UnLockCost", row->UnLockCost());
            CheckNeedColumn(at + " ADMaterial", row->ADMaterial());
            CheckNeedColumn(at + " BlessMaterial", row->BlessMaterial());
            if (row->BlessTime() <= 0) Add("amount", at + " BlessTime " + std::to_string(row->BlessTime()));
        }
        for (const DRMaterial* row : Rows<DRMaterial>(t_))
            CheckNeedColumn("Material " + std::to_string(row->Id()) + " ProduceCost", row->ProduceCost());
        for (const DREquip* row : Rows<DREquip>(t_)) {
            CheckNeedColumn("Equip " + std::to_string(row->Id()) + " LevelUpCost", row->LevelUpCost());
            CheckNeedColumn("Equip " + std::to_string(row->Id()) + " ADMaterial", row->ADMaterial());
        }
        for (const DRHeroLevel* row : Rows<DRHeroLevel>(t_)) {
            CheckNeedColumn("HeroLevel " + std::to_string(row->Id()) + " LevelUpCost", row->LevelUpCost());
            CheckNeedColumn("HeroLevel " + std::to_string(row->Id()) + " ADMaterial", row->ADMaterial());
            if (row->Hp() <= 0) Add("amount", "HeroLevel " + std::to_string(row->Id()) + " Hp " + std::to_string(row->Hp()));
        }
        for (const DRTask* row : Rows<DRTask>(t_)) {
            CheckNeedColumn("Task " + std::to_string(row->Id()) + " AwardMaterial", row->AwardMaterial(), false);
            CheckNeedColumn("Task " + std::to_string(row->Id()) + " AdAwardNumber", row->AdAwardNumber(), false);
        }
        for (const DRShipLane* row : Rows<DRShipLane>(t_))
            CheckNeedColumn("ShipLane " + std::to_string(row->Id()) + " Income", row->Income());
        for (const DRMonster* row : Rows<DRMonster>(t_)) {
            CheckNeedColumn("Monster " + std::to_string(row->Id()) + " DropMaterial", row->DropMaterial());
            if (row->Hp() <= 0) Add("amount", "Monster " + std::to_string(row->Id()) + " Hp is not positive");
        }
        for (const DRFishGame* row : Rows<DRFishGame>(t_))
            CheckNeedColumn("FishGame " + std::to_string(row->Id()) + " GiftMaterial", row->GiftMaterial());
        for (const DRBuild* row : Rows<DRBuild>(t_))
            if (row->Stock() <= 0) Add("amount", "Build " + std::to_string(row->Id()) + " Stock " + std::to_string(row->Stock()));
        for (const DRAltar* row : Rows<DRAltar>(t_))
            if (row->Number() <= 0) Add("amount", "Altar " + std::to_string(row->Id()) + " Number " + std::to_string(row->Number()));
        // Level 1 rows are exempt, so a cost of 0 is accepted there; from level 2 on the cost must
        // be positive.
        for (const DRCityPropLevel* row : Rows<DRCityPropLevel>(t_))
            if (row->Level() > 1 && row->LevelUpCost() <= 0)
                Add("amount", "CityPropLevel " + std::to_string(row->Id()) + " LevelUpCost " + std::to_string(row->LevelUpCost()));
        // The map's own amounts are checked as well as the Hex rows, because TileCost falls back
        // to them when a tile has no usable row.
        for (const Tile& tile : w_.tiles)
            for (const Need& n : tile.conditions)
                if (n.amount <= 0)
                    Add("amount", "tile " + tile.guid + " asks " + std::to_string(n.amount) + " " + MatName(n.mat));
    }

    // ---- lanes
    void CheckLanes() {
        for (const DRShipLane* row : Rows<DRShipLane>(t_)) {
            std::string at = "ShipLane " + std::to_string(row->Id()) + " (" + CityName(row->City1()) + " to " +
                             CityName(row->City2()) + ")";
            // Searches for the mirrored row: a lane from city 1 to city 2 needs another with City1
            // 2 and City2 1. Each row is tested on its own, so only the direction that lacks its
            // partner is reported.
            bool back = std::any_of(Rows<DRShipLane>(t_).begin(), Rows<DRShipLane>(t_).end(), [&](const DRShipLane* o) {
                return o->City1() == row->City2() && o->City2() == row->City1();
            });
            if (!back) Add("lane", at + " has no lane the other way: the pair never opens");
            if (row->LaneTime() <= 0) Add("lane", at + " LaneTime is not positive");
            std::string way = row->WayName();
            // Leading spaces are cut before the lookup. For a blank name the search returns npos
            // and erase removes the whole text, so a lane without a route name passes without an
            // issue.
            way.erase(0, way.find_first_not_of(' '));
            if (!way.empty() && !w_.routes.count(way)) Add("lane", at + " route " + way + " is not under ShipLineWayRoot");
        }
    }

    // ---- the Hex table against the maps
    void CheckHexRows() {
        // Collects the rows that some tile found through HexRow. What is left over at the end
        // matches no tile, or is a repeat of a row that was found first.
        std::set<const DRHex*> used;
        for (const Tile& tile : w_.tiles) {
            const DRHex* row = HexRow(tile);
            if (!row) {
                Add("hex", "tile " + tile.guid + " has no Hex row (CityId " + std::to_string(tile.city) + ", HexSn " +
                               std::to_string(tile.serial) + ")");
                continue;
            }
            used.insert(row);
            std::vector<Need> cost;
            std::string error;
            ParseNeeds(row->UnLockCost(), cost, error);
            // The sizes are compared first, which keeps the index into the map's conditions in
            // range. The comparison goes by position, so the same needs in another order count as
            // a difference. A cost that fails to parse is empty here and differs from any map cost
            // with entries.
            bool same = cost.size() == tile.conditions.size();
            for (size_t i = 0; same && i < cost.size(); ++i)
                same = cost[i].mat == tile.conditions[i].mat && cost[i].amount == tile.conditions[i].amount;
            if (!same)
                Add("hex", "Hex " + std::to_string(row->Id()) + " UnLockCost \"" + row->UnLockCost() +
                               "\" differs from the map's cost of " + tile.guid + " (regenerate with --write-hex)");
        }
        for (const DRHex* row : Rows<DRHex>(t_))
            if (!used.count(row))
                Add("hex", "Hex " + std::to_string(row->Id()) + " names no tile (" + CityName(row->CityId()) + "_" +
                               std::to_string(row->HexSn()) + ")");
    }

    // ---- the walk
    bool Have(int mat) const { return avail_.count(mat) != 0; }
    // Only a material that is new raises changed_. Raising it on every call would keep the loop in
    // Explore running forever, as CollectSources gives the same materials again each round.
    void Give(int mat) {
        if (avail_.insert(mat).second) changed_ = true;
    }
    // Amounts play no part: a material with a source counts as enough for 1 unit or 1000, and the
    // time it takes is left to the estimate. The loop does not stop at the first gap, so that a
    // caller passing a list gets every missing material.
    bool HaveAll(const std::vector<Need>& needs, std::vector<int>* missing = nullptr) const {
        bool all = true;
        for (const Need& n : needs)
            if (!Have(n.mat)) {
                all = false;
                if (missing) missing->push_back(n.mat);
            }
        return all;
    }

    const DREquip* ToolRow(int slot) const { return Row<DREquip>(t_, toolRow_[slot]); }
    // A slot whose start row is missing has level 0, so only nodes of rank 0 or less are open to
    // it. Explore reports the missing row.
    int ToolLevel(int slot) const {
        const DREquip* row = ToolRow(slot);
        return row ? row->Level() : 0;
    }
    // Cuts Attack to a whole number and never goes below 1: 2.7 gives 2 and 0.4 gives 1.
    // GatherRate divides by this value and takes 0 to mean that no node was found.
    int ToolPower(int slot) const {
        const DREquip* row = ToolRow(slot);
        return row ? std::max(1, static_cast<int>(row->Attack())) : 1;
    }

    // A part takes the region of the tile that reveals it. Always open parts have a null tile and
    // unknown parts have no entry; both fall back to the first region.
    int PartRegion(const std::string& part) const {
        auto it = revealer_.find(part);
        return it != revealer_.end() && it->second ? it->second->city : kFirstRegion;
    }

    void Reveal(const std::string& name) {
        if (revealed_.insert(name).second) changed_ = true;
    }

    // A rank equal to the tool's level is enough: a rank 2 node opens at level 2. Material 0 marks
    // a node whose name prefix is unknown, which yields nothing. The answer changes as RankUp
    // raises the tools, so it is asked anew each round.
    bool NodeUsable(const Gen& g) const {
        const DRBuild* row = Row<DRBuild>(t_, g.entity);
        return row && g.material && row->Rank() <= ToolLevel(g.rod ? 1 : 0);
    }

    // The attack must be strictly greater: attack 5 against Defend 5 does not count. The raw
    // Attack is compared here, not the whole number with a floor of 1 that ToolPower returns.
    bool Killable(int monster) const {
        const DRMonster* row = Row<DRMonster>(t_, monster);
        const DREquip* weapon = ToolRow(2);
        return row && weapon && weapon->Attack() > row->Defend();
    }

    // Goes over everything revealed so far in every round, because a better tool can make old
    // nodes and monsters usable. Nodes and drops come before exchange, lanes, fishing and selling,
    // which build on them. A source found too late for an earlier step raises changed_ and is
    // picked up in the next round.
    void CollectSources() {
        for (const std::string& name : revealed_) {
            auto it = w_.parts.find(name);
            // A tile can name a part that the scene does not have. The walk passes over it, and
            // ReportParts reports it later.
            if (it == w_.parts.end()) continue;
            for (const Gen& g : it->second.gens) {
                switch (g.kind) {
                    case GenKind::Node:
                        if (NodeUsable(g)) {
                            Give(g.material);
                            // Kept apart from the general list of sources, because GatherMat tasks
                            // and the coin estimate count only what comes from a node, not drops,
                            // exchange, lanes or fishing.
                            nodeMats_.insert(g.material);
                        }
                        break;
                    case GenKind::City:
                        if (cities_.insert(g.city).second) changed_ = true;
                        break;
                    case GenKind::Shop:
                        // A shop is known by its region rather than by an id of its own, so two
                        // shops in one region count as one. The unLockShop task check asks for the
                        // same region number.
                        if (shops_.insert(PartRegion(name)).second) changed_ = true;
                        break;
                    case GenKind::Dock:
                        if (docks_.insert(g.dock).second) changed_ = true;
                        break;
                    case GenKind::Monster:
                        if (Killable(g.monster))
                            if (const DRMonster* row = Row<DRMonster>(t_, g.monster)) {
                                std::vector<Need> drops;
                                std::string error;
                                ParseNeeds(row->DropMaterial(), drops, error);
                                for (const Need& n : drops) Give(n.mat);
                                // No need to raise changed_ here: the loop in Explore never reads
                                // this set, only the reports do. The drops themselves go through
                                // Give, which does raise it.
                                killable_.insert(g.monster);
                            }
                        break;
                    // Read further down in this same call, so a newly found entrance takes effect
                    // at once and needs no changed_.
                    case GenKind::FishEnter: fishEnter_ = true; break;
                    // Keeps the largest number of parts among the doors reached. A door with no
                    // parts still lifts the value from -1 to 0, which tells the reports that a
                    // door exists.
                    case GenKind::Door: door_ = std::max(door_, g.doorParts); break;
                    case GenKind::Ad: break;  // offers need a video: not a source to count on
                }
            }
        }
        for (int city : cities_) {
            const DRCity* row = Row<DRCity>(t_, city);
            // A city without a row or with product 0 exchanges nothing. For the others the product
            // counts as available once the source material of its recipe does.
            if (!row || !row->ExchangeMatID()) continue;
            int src = Recipe(row->ExchangeMatID()).mat;
            if (src && Have(src)) Give(row->ExchangeMatID());
        }
        // Both ends must be reached. The loop over the generators has already added this round's
        // cities, so a lane pays in the same round in which its second city appears.
        for (const DRShipLane* lane : Rows<DRShipLane>(t_))
            if (cities_.count(lane->City1()) && cities_.count(lane->City2())) {
                std::vector<Need> income;
                std::string error;
                ParseNeeds(lane->Income(), income, error);
                for (const Need& n : income) Give(n.mat);
            }
        if (fishEnter_ && open_.count(kFishingGate) && !cities_.empty()) {
            // The set is ordered, so its last element is the highest city id reached, and only
            // that city's FishGame rows give gifts. The test for an empty set above protects this
            // read. Gifts of an earlier top city remain available when a higher one is reached.
            int top = *cities_.rbegin();
            for (const DRFishGame* row : Rows<DRFishGame>(t_))
                if (row->CityId() == top) {
                    std::vector<Need> gift;
                    std::string error;
                    ParseNeeds(row->GiftMaterial(), gift, error);
                    for (const Need& n : gift) Give(n.mat);
                }
        }
        if (!shops_.empty())
            for (int mat : std::set<int>(avail_))
                if (const DRMaterial* row = Row<DRMaterial>(t_, mat); row && row->Price() > 0) Give(static_cast<int>(EnumMaterial::Coin));
    }

    // docks_ holds ids of Dock rows, so each is looked up for its type. Several docks may share
    // one type, and any one of them will do.
    bool DockFor(int type) const {
        for (int dock : docks_)
            if (const DRDock* row = Row<DRDock>(t_, dock); row && row->Type() == type) return true;
        return false;
    }

    // Buys every rank whose cost has a source, several in a row if possible. Running before
    // OpenTiles, it lets the tiles opened in the same round be estimated with the better tools.
    // Nodes that a new level unlocks are given in the next round, which changed_ ensures.
    void RankUp() {
        for (int slot = 0; slot < kSlots; ++slot) {
            for (;;) {
                const DREquip* now = ToolRow(slot);
                if (!now || now->LevelUpId() <= 0 || !DockFor(slot)) break;
                const DREquip* next = Row<DREquip>(t_, now->LevelUpId());
                std::vector<Need> cost;
                std::string error;
                // The price of a rank stands in the row being bought, not in the current one:
                // going from level 1 to 2 reads the LevelUpCost of the level 2 row. An empty cost
                // stops the chain, and ReportTools words that case as never buyable.
                if (!next || !ParseNeeds(next->LevelUpCost(), cost, error) || cost.empty() || !HaveAll(cost)) break;
                toolRow_[slot] = next->Id();
                EstimateRankUp(next->LevelUpCost());
                changed_ = true;
            }
        }
        while (DockFor(kHeroDockType)) {
            // Hero ranks are looked up by consecutive row ids starting from 1, with no link column
            // like the tools have. The first id without a row ends the climb.
            const DRHeroLevel* next = Row<DRHeroLevel>(t_, hero_ + 1);
            std::vector<Need> cost;
            std::string error;
            if (!next || !ParseNeeds(next->LevelUpCost(), cost, error) || cost.empty() || !HaveAll(cost)) break;
            ++hero_;
            EstimateRankUp(next->LevelUpCost());
            changed_ = true;
        }
    }

    void OpenTiles() {
        for (const Tile& tile : w_.tiles) {
            if (open_.count(tile.guid)) continue;
            // A tile without prerequisites is ready at once. A tile opened earlier in this pass
            // already counts, so a chain in map order opens in a single pass, while one in reverse
            // order takes a round per tile.
            bool ready = std::all_of(tile.pre.begin(), tile.pre.end(), [&](const std::string& p) { return open_.count(p) != 0; });
            if (!ready || !HaveAll(TileCost(tile))) continue;
            open_.insert(tile.guid);
            changed_ = true;
            // Must come before the reveals below, so that the tile is priced with the nodes the
            // player had while paying for it and not with those it uncovers.
            Estimate(tile);
            for (const std::string& part : tile.reveals) Reveal(part);
        }
    }

    void Explore() {
        // The tool rows must be set before the first round, because every usability test and every
        // tool level goes through them.
        for (int s = 0; s < kSlots; ++s) toolRow_[s] = kStartRow[s];
        for (int s = 0; s < kSlots; ++s)
            if (!ToolRow(s)) Add("data", "Equip has no start row " + std::to_string(kStartRow[s]) + " for " + SlotName(s));
        if (!Row<DRHeroLevel>(t_, 1)) Add("data", "HeroLevel has no row 1 (the new player's rank)");
        for (const char* name : kAlwaysOpen) Reveal(name);
        // Runs until a full round finds nothing new. If round 1 opens a tile with a new node,
        // round 2 gives its material, and that may pay for the next tile. A last round without any
        // change proves that what is still shut stays shut.
        do {
            changed_ = false;
            CollectSources();
            RankUp();
            OpenTiles();
        } while (changed_);
    }

    // ---- estimate, tile by tile with the state the walk had when the tile opened
    struct Recipe_ {
        // One unit of a product takes `per` units of material `mat`. A `mat` of 0 means there is
        // no recipe.
        int mat = 0, per = 0;
    };
    // Only the first entry of ProduceCost is used, so a product has a single source material here.
    // An unknown product, a malformed cost and an empty one all give the zero recipe.
    Recipe_ Recipe(int product) const {
        const DRMaterial* row = Row<DRMaterial>(t_, product);
        std::vector<Need> needs;
        std::string error;
        if (!row || !ParseNeeds(row->ProduceCost(), needs, error) || needs.empty()) return {};
        return {needs[0].mat, needs[0].amount};
    }
    // The first city that exchanges for the product, or null. CostSeconds uses that city's
    // exchange time, and without a producer it counts the product like a raw material.
    const DRCity* Producer(int product) const {
        for (const DRCity* row : Rows<DRCity>(t_))
            if (row->ExchangeMatID() == product) return row;
        return nullptr;
    }

    // Units per second from the usable nodes of a material: a stroke per node while it has stock,
    // bounded over time by how fast the nodes refill.
    double GatherRate(int mat) const {
        double refill = 0;
        int power = 0;
        for (const std::string& name : revealed_) {
            auto it = w_.parts.find(name);
            if (it == w_.parts.end()) continue;
            for (const Gen& g : it->second.gens) {
                if (g.kind != GenKind::Node || g.material != mat || !NodeUsable(g)) continue;
                const DRBuild* row = Row<DRBuild>(t_, g.entity);
                power = ToolPower(g.rod ? 1 : 0);
                double stock = row->Stock();
                // One cycle empties the node and waits for the refill. With stock 10, power 2 and
                // a renewal of 15 s that is 10 / (5 + 15) = 0.5 units per second. Three such nodes
                // give 1.5, and five would give 2.5, which the cap below cuts to the 2 units a
                // stroke can yield.
                refill += stock / (stock / power * kStrokeSeconds + row->RenewInterval());
            }
        }
        // ToolPower is at least 1, so 0 means that no usable node gives this material. CostSeconds
        // turns that into a note instead of dividing by it.
        if (!power) return 0;
        return std::min(power / kStrokeSeconds, refill);
    }

    // Takes the single best material to sell, not the sum, as the strokes go to one material at a
    // time. Price 3 at 0.5 units per second earns 1.5 and price 1 at 2 units earns 2, so the rate
    // is 2. Without a shop it is 0.
    double CoinRate() const {
        double best = 0;
        if (shops_.empty()) return 0;
        for (int mat : nodeMats_)
            if (const DRMaterial* row = Row<DRMaterial>(t_, mat))
                best = std::max(best, row->Price() * GatherRate(mat));
        return best;
    }

    SeaEstimate& Sea(int city) {
        for (SeaEstimate& s : r_.seas)
            if (s.region == CityName(city)) return s;
        // The tool levels and the tile count are taken once, when the sea is first touched, so the
        // entry levels do not move with later rank-ups. The returned reference points into a
        // vector and is lost when another sea is added, so callers must use it up before calling
        // Sea again.
        r_.seas.push_back({});
        SeaEstimate& s = r_.seas.back();
        s.region = CityName(city);
        s.hammerAtEntry = ToolLevel(0);
        s.rodAtEntry = ToolLevel(1);
        for (const Tile& tile : w_.tiles) s.tiles += tile.city == city;
        return s;
    }

    void Estimate(const Tile& tile) {
        SeaEstimate& sea = Sea(tile.city);
        ++sea.opened;
        // Remembered so that rank-ups, which belong to no tile, are booked on the sea where the
        // walk last opened something.
        lastCity_ = tile.city;
        for (const Need& n : TileCost(tile)) sea.materials[n.mat] += n.amount;
        sea.gatherSeconds += CostSeconds(TileCost(tile), sea, true);
    }

    // A rank-up the walk bought counts towards the sea the player is in.
    void EstimateRankUp(const std::string& costText) {
        std::vector<Need> cost;
        std::string error;
        if (!ParseNeeds(costText, cost, error)) return;
        SeaEstimate& sea = Sea(lastCity_);
        ++sea.rankUps;
        for (const Need& n : cost) sea.rankUpMaterials[n.mat] += n.amount;
        sea.rankUpSeconds += CostSeconds(cost, sea, false);
    }

    // Seconds of gathering (and selling, for Coin) that a cost asks with the current tools and nodes;
    // products add their source to it and their exchange time to the sea.
    double CostSeconds(const std::vector<Need>& cost, SeaEstimate& sea, bool tile) {
        // Needs are first turned into raw units and summed by material, so a product and a direct
        // need for its source add up before being timed.
        std::map<int, long long> raw;
        for (const Need& n : cost) {
            Recipe_ recipe = Recipe(n.mat);
            const DRCity* city = Producer(n.mat);
            if (recipe.mat && city) {
                // Four products at 3 source units each add 12 to gather. The widening comes before
                // the multiplication, so a large amount cannot overflow an int.
                raw[recipe.mat] += static_cast<long long>(n.amount) * recipe.per;
                if (tile) sea.rawForProducts[recipe.mat] += static_cast<long long>(n.amount) * recipe.per;
                // Four products at 5 s each add 20 s of exchange. This goes to the sea directly
                // and not into the result, because FormatReport treats exchange as running beside
                // gathering. Rank-ups add to it as well as tiles.
                sea.exchangeSeconds += n.amount * city->ExchangeProduce();
            } else {
                raw[n.mat] += n.amount;
            }
        }
        double seconds = 0;
        for (const auto& [mat, amount] : raw) {
            // Coin comes from selling, so it has a rate of its own. Everything else is timed by
            // its nodes.
            double rate = mat == static_cast<int>(EnumMaterial::Coin) ? CoinRate() : GatherRate(mat);
            if (rate > 0) {
                seconds += amount / rate;
            } else {
                // A material without a rate adds no seconds, so the sea's time leaves it out and
                // this note says so. The search keeps the same note from appearing once for every
                // tile that asks for it.
                std::string note = MatName(mat) + " comes from no node here (drops, lanes or fishing only)";
                if (std::find(sea.notes.begin(), sea.notes.end(), note) == sea.notes.end()) sea.notes.push_back(note);
            }
        }
        return seconds;
    }

    // ---- what stayed shut
    void ReportTiles() {
        // Tiles that only wait for another shut tile are consequences, not causes. They are
        // counted per region and reported in one line each, so that they do not bury the tiles
        // that block them.
        std::map<int, std::pair<int, std::string>> behind;  // region -> count, first example
        for (const Tile& tile : w_.tiles) {
            if (open_.count(tile.guid)) continue;
            std::string waits;
            for (const std::string& p : tile.pre)
                if (!open_.count(p)) {
                    waits = p;
                    break;
                }
            if (waits.empty()) {
                std::vector<int> missing;
                // The walk ended with a round that changed nothing, so a shut tile whose
                // prerequisites are all open must lack at least one material, and the list is
                // never empty here.
                HaveAll(TileCost(tile), &missing);
                std::string mats;
                for (int m : missing) mats += (mats.empty() ? "" : ", ") + MatName(m);
                Add("no-source", "tile " + tile.guid + " asks " + mats + ", which has no source reachable before it");
            } else if (!tiles_.count(waits)) {
                Add("locked-tile", "tile " + tile.guid + " waits for " + waits + ", which is no tile");
            } else {
                auto& [count, first] = behind[tile.city];
                // The count is still 0 for the first tile of a region, so that tile becomes the
                // example, and the later ones only raise the number.
                if (!count++) first = tile.guid + " waits for " + waits;
            }
        }
        for (const auto& [city, entry] : behind)
            Add("locked-tile", std::to_string(entry.first) + " tiles of " + CityName(city) +
                                   " stay behind locked prerequisites (first: " + entry.second + ")");
    }

    void ReportParts() {
        // Compares both ways: a part that is revealed must be in the scene, and a part in the
        // scene must be revealed by something. A null tile stands for the always open parts and
        // prints as "the start".
        for (const auto& [part, tile] : revealer_)
            if (!w_.parts.count(part)) Add("data", "part " + part + " (revealed by " + (tile ? tile->guid : "the start") + ") is not in the scene");
        for (const auto& [name, part] : w_.parts)
            if (!revealer_.count(name)) Add("data", "part " + name + " is revealed by no tile");
    }

    void ReportTools() {
        for (int slot = 0; slot < kSlots; ++slot) {
            int length = 0;
            std::set<int> seen;
            // Follows the LevelUpId links from the start row. The set of seen ids stops the loop
            // when a link leads back to an earlier rank.
            for (const DREquip* row = Row<DREquip>(t_, kStartRow[slot]); row && seen.insert(row->Id()).second;
                 row = row->LevelUpId() > 0 ? Row<DREquip>(t_, row->LevelUpId()) : nullptr) {
                ++length;
                if (row->LevelUpId() > 0 && !Row<DREquip>(t_, row->LevelUpId()))
                    Add("data", "Equip " + std::to_string(row->Id()) + " LevelUpId " + std::to_string(row->LevelUpId()) + " names no row");
            }
            // A length of 0 means the start row itself is missing, which Explore has already
            // reported.
            if (length && length < Constant::Story::EquipLevelMax)
                Add("data", SlotName(slot) + " chain has " + std::to_string(length) + " ranks, not " +
                                std::to_string(Constant::Story::EquipLevelMax));
            const DREquip* now = ToolRow(slot);
            // A last rank without a successor is the good ending and gives no issue. What follows
            // concerns a tool that has a next rank but did not get it.
            if (!now || now->LevelUpId() <= 0) continue;
            const DREquip* next = Row<DREquip>(t_, now->LevelUpId());
            if (!next) continue;
            // The missing dock is named first, because RankUp does not even look at the cost
            // without one.
            if (!DockFor(slot)) {
                Add("no-source", SlotName(slot) + " stops at level " + std::to_string(now->Level()) + ": no dock for it is reachable");
                continue;
            }
            std::vector<Need> cost;
            std::string error;
            ParseNeeds(next->LevelUpCost(), cost, error);
            std::vector<int> missing;
            HaveAll(cost, &missing);
            std::string mats;
            for (int m : missing) mats += (mats.empty() ? "" : ", ") + MatName(m);
            // With a dock in reach, a rank whose cost has sources would have been bought. No
            // missing material therefore means that the cost is empty or did not parse, which is
            // worded as never buyable.
            Add("no-source", SlotName(slot) + " stops at level " + std::to_string(now->Level()) + ": Equip " +
                                 std::to_string(next->Id()) + " asks " + (mats.empty() ? std::string("nothing (never buyable)") : mats) +
                                 (mats.empty() ? "" : ", which has no source"));
        }
        // No next row means the hero has reached the last rank, so nothing is reported. Otherwise
        // the message gives the missing dock or the missing materials, by the same reasoning as
        // for the tools.
        if (const DRHeroLevel* next = Row<DRHeroLevel>(t_, hero_ + 1)) {
            std::vector<Need> cost;
            std::string error;
            ParseNeeds(next->LevelUpCost(), cost, error);
            std::vector<int> missing;
            HaveAll(cost, &missing);
            std::string mats;
            for (int m : missing) mats += (mats.empty() ? "" : ", ") + MatName(m);
            Add("no-source", "the hero stops at rank " + std::to_string(hero_) + ": HeroLevel " + std::to_string(next->Id()) +
                                 (DockFor(kHeroDockType) ? " asks " + (mats.empty() ? std::string("nothing (never buyable)") : mats)
                                                         : std::string(": no hero dock is reachable")));
        }
    }

    void ReportNodes() {
        for (const auto& [name, part] : w_.parts)
            for (const Gen& g : part.gens) {
                // Ad nodes go through the entity and Build row tests only. They carry no gathered
                // material or tool, so the tests after those do not apply to them.
                if (g.kind != GenKind::Node && g.kind != GenKind::Ad) continue;
                if (!Row<DREntity>(t_, g.entity))
                    Add("data", "node " + g.name + " shows entity type " + std::to_string(g.entity) + ", which has no Entity row");
                const DRBuild* row = Row<DRBuild>(t_, g.entity);
                if (!row) {
                    Add("data", "node " + g.name + " shows entity type " + std::to_string(g.entity) + ", which has no Build row");
                    continue;
                }
                if (g.kind == GenKind::Ad) continue;
                if (!g.material) {
                    Add("data", "node " + g.name + " has no known name prefix: it shows nothing");
                    continue;
                }
                if (row->Material() != g.material)
                    Add("data", "node " + g.name + " pays " + MatName(row->Material()) + " but its prefix gathers " + MatName(g.material));
                int slot = g.rod ? 1 : 0;
                // Only nodes in revealed parts are judged by rank. The others stand behind a shut
                // tile, which ReportTiles covers, and the tool level reached says little about
                // them.
                if (revealed_.count(name) && row->Rank() > ToolLevel(slot))
                    Add("rank", "node " + g.name + " needs " + SlotName(slot) + " level " + std::to_string(row->Rank()) +
                                    ", the walk reaches " + std::to_string(ToolLevel(slot)));
                // Kind is text and must equal the enum name of the slot, with the level equal to
                // the node's rank. This looks at the whole table, not just at the rows in the
                // tool's chain.
                bool tipRow = std::any_of(Rows<DREquip>(t_).begin(), Rows<DREquip>(t_).end(), [&](const DREquip* e) {
                    return e->Kind() == SlotName(slot) && e->Level() == row->Rank();
                });
                if (!tipRow)
                    Add("rank", "no Equip row of kind " + SlotName(slot) + " at level " + std::to_string(row->Rank()) +
                                    " for the rank-limit tip of Build " + std::to_string(row->Id()));
            }
    }

    void ReportMonsters() {
        for (const auto& [name, part] : w_.parts)
            for (const Gen& g : part.gens) {
                if (g.kind != GenKind::Monster) continue;
                const DRMonster* row = Row<DRMonster>(t_, g.monster);
                if (!row) {
                    Add("data", "monster spawn " + g.name + " names monster " + std::to_string(g.monster) + ", which has no Monster row");
                    continue;
                }
                if (!Row<DREntity>(t_, g.entity))
                    Add("data", "monster spawn " + g.name + " shows entity type " + std::to_string(g.entity) + ", which has no Entity row");
                if (row->EntityId() != g.entity)
                    Add("data", "Monster " + std::to_string(row->Id()) + " EntityId " + std::to_string(row->EntityId()) +
                                    " differs from the spawn's entity " + std::to_string(g.entity));
                // The row exists at this point and the part is revealed, so a monster absent from
                // killable_ can only mean that the weapon never got past its Defend.
                if (revealed_.count(name) && !killable_.count(g.monster))
                    Add("no-source", "monster " + std::string(row->Enum()) + " (Defend " + std::to_string(static_cast<int>(row->Defend())) +
                                         ") cannot be hurt by the weapon the walk reaches");
            }
    }

    void ReportCities() {
        for (int city : cityGens_)
            if (!Row<DRCity>(t_, city)) Add("data", "city " + CityName(city) + " is generated but has no City row");
        for (const DRCity* row : Rows<DRCity>(t_)) {
            std::string at = "City " + std::to_string(row->Id());
            // A text of nothing but spaces and commas counts as empty too.
            if (row->ShopMatids().find_first_not_of(" ,") == std::string::npos) Add("data", at + " lists no shop material");
            if (int product = row->ExchangeMatID()) {
                Recipe_ recipe = Recipe(product);
                // The three cases exclude each other, from no recipe to a bad amount to a source
                // out of reach. The last is asked only for cities the walk reached, since the
                // others are shut for a different reason.
                if (!recipe.mat) Add("data", at + " exchanges " + MatName(product) + ", which has no recipe");
                else if (recipe.per <= 0) Add("amount", at + " recipe of " + MatName(product) + " asks " + std::to_string(recipe.per));
                else if (cities_.count(row->Id()) && !Have(recipe.mat))
                    Add("no-source", at + " exchanges " + MatName(product) + " from " + MatName(recipe.mat) + ", which has no source");
                if (row->ExchangeProduce() <= 0) Add("amount", at + " ExchangeProduce is not positive");
            }
            // Every city needs a row for each of the four properties at each level from 1 to
            // CityLevelMax, and each gap is reported separately.
            for (int prop = 101; prop <= 104; ++prop)
                for (int level = 1; level <= Constant::Story::CityLevelMax; ++level) {
                    bool found = std::any_of(Rows<DRCityPropLevel>(t_).begin(), Rows<DRCityPropLevel>(t_).end(),
                                             [&](const DRCityPropLevel* p) {
                                                 return p->City() == row->Id() && p->Prop() == prop && p->Level() == level;
                                             });
                    if (!found)
                        Add("data", at + " has no CityPropLevel row for " +
                                        EnumToString(static_cast<EnumCityProp>(prop)) + " level " + std::to_string(level));
                }
        }
        if (!Rows<DRCityPropLevel>(t_).empty() && !cities_.empty() && !Have(static_cast<int>(EnumMaterial::Coin)))
            Add("no-source", "city properties cost Coin, which has no source");
    }

    void ReportAltar() {
        // -1 means that no revealed part holds a door, so there is no altar to judge.
        if (door_ < 0) return;
        // Row 0 is the base cost and one row follows for each door part, so a door with 3 parts is
        // checked on rows 0 to 3. Only row 0 has to exist; a gap further on is passed over.
        for (int i = 0; i <= door_; ++i) {
            const DRAltar* row = Row<DRAltar>(t_, i);
            if (!row) {
                if (i == 0) Add("data", "the door has no Altar row 0 (its base cost)");
                continue;
            }
            if (!Have(row->UnLockMaterial()))
                Add("no-source", "Altar " + std::to_string(i) + " asks " + MatName(row->UnLockMaterial()) + ", which has no source");
        }
    }

    // ---- tasks
    void ReportTasks() {
        const auto& tasks = Rows<DRTask>(t_);
        // min_element on an empty list would return its end, which must not be dereferenced.
        if (tasks.empty()) return;
        // The task with the smallest NextTask is taken as the start of the sequence, whatever its
        // place in the table.
        const DRTask* first = *std::min_element(tasks.begin(), tasks.end(),
                                                [](const DRTask* a, const DRTask* b) { return a->NextTask() < b->NextTask(); });
        if (first->Id() != 101) Add("task", "task " + std::to_string(first->Id()) + " comes first, not task 101");
        for (const DRTask* task : tasks) TaskCheck(*task);
    }

    int OpenTilesOf(int city) const {
        int n = 0;
        for (const Tile& tile : w_.tiles) n += tile.city == city && open_.count(tile.guid);
        return n;
    }

    // Searches only the revealed parts, so a generator behind a shut tile does not count. Kinds
    // other than City, Dock and Shop never match.
    bool GenReached(GenKind kind, int value) const {
        for (const std::string& name : revealed_) {
            auto it = w_.parts.find(name);
            if (it == w_.parts.end()) continue;
            for (const Gen& g : it->second.gens) {
                if (g.kind != kind) continue;
                if ((kind == GenKind::City && g.city == value) || (kind == GenKind::Dock && g.dock == value) ||
                    (kind == GenKind::Shop && PartRegion(name) == value))
                    return true;
            }
        }
        return false;
    }

    void TaskCheck(const DRTask& task) {
        std::string at = "task " + std::to_string(task.Id()) + " (" + task.Name() + ")";
        const auto type = static_cast<EnumActionType>(task.ActionType());
        std::vector<int> c = ParseInts(task.Condition());
        // Conditions read "subject,goal", and UpCityProp adds the city as a third number.
        // "102,3,1" asks for property 102 at level 3 in city 1.
        size_t need = type == EnumActionType::UpCityProp ? 3 : 2;
        auto fail = [&](const std::string& why) { Add("task", at + ": " + why); };
        // Sorts out the types that never advance before the condition is read, so such a task gets
        // that one issue and not complaints about its numbers.
        switch (type) {
            case EnumActionType::GatherMat: case EnumActionType::UpHero: case EnumActionType::KillMonster:
            case EnumActionType::SellMat: case EnumActionType::ProduceMat: case EnumActionType::unLockHex:
            case EnumActionType::UpCityProp: case EnumActionType::UpWeapon: case EnumActionType::unLockCity:
            case EnumActionType::unLockDock: case EnumActionType::unLockShop: case EnumActionType::unLockMap:
            case EnumActionType::RepairAltar: break;
            default: return fail("action type " + std::to_string(task.ActionType()) + " never advances a task");
        }
        // Must stand before any index into the list: the cases below read the first two numbers,
        // and UpCityProp the third, without testing again.
        if (c.size() < need) return fail("Condition \"" + task.Condition() + "\" has fewer than " + std::to_string(need) + " numbers");
        const int goal = c[1];
        if (goal <= 0) return fail("goal is " + std::to_string(goal));
        switch (type) {
            case EnumActionType::GatherMat:
                if (!nodeMats_.count(c[0])) fail(MatName(c[0]) + " is gathered from no reachable node");
                break;
            case EnumActionType::SellMat:
                if (shops_.empty() || !Have(c[0])) fail(MatName(c[0]) + " cannot be sold: no shop or no source");
                else if (const DRMaterial* m = Row<DRMaterial>(t_, c[0]); !m || m->Price() <= 0) fail(MatName(c[0]) + " has no price");
                break;
            case EnumActionType::ProduceMat: {
                const DRCity* city = Producer(c[0]);
                // Having the product is not enough: the city that exchanges it must be reached
                // too, since the same material could also come from a drop or a lane.
                if (!city) fail(MatName(c[0]) + " is no city's exchange product");
                else if (!cities_.count(city->Id()) || !Have(c[0])) fail(MatName(c[0]) + " is never produced");
                break;
            }
            case EnumActionType::KillMonster:
                if (!killable_.count(c[0])) fail("monster " + EnumToString(static_cast<EnumMonster>(c[0])) + " is never met or never beaten");
                break;
            case EnumActionType::UpHero:
                if (c[0] != kHeroDockType) fail("the first number must be " + std::to_string(kHeroDockType) + " (the hero dock)");
                else if (goal > hero_) fail("hero rank " + std::to_string(goal) + " is beyond the reachable " + std::to_string(hero_));
                break;
            case EnumActionType::UpWeapon:
                // The range test must come first, because ToolLevel uses the number as an index
                // into the array of tool rows.
                if (c[0] < 0 || c[0] >= kSlots) fail("slot " + std::to_string(c[0]) + " is no tool");
                else if (goal > ToolLevel(c[0])) fail(SlotName(c[0]) + " level " + std::to_string(goal) + " is beyond the reachable " + std::to_string(ToolLevel(c[0])));
                break;
            case EnumActionType::UpCityProp: {
                bool row = std::any_of(Rows<DRCityPropLevel>(t_).begin(), Rows<DRCityPropLevel>(t_).end(), [&](const DRCityPropLevel* p) {
                    return p->City() == c[2] && p->Prop() == c[0] && p->Level() == goal;
                });
                if (!row) fail("city " + std::to_string(c[2]) + " has no level " + std::to_string(goal) + " of property " + std::to_string(c[0]));
                else if (!cities_.count(c[2])) fail("city " + CityName(c[2]) + " is never reached");
                break;
            }
            case EnumActionType::unLockCity:
                if (!GenReached(GenKind::City, c[0])) fail("city " + CityName(c[0]) + " is never generated");
                break;
            case EnumActionType::unLockDock:
                if (!GenReached(GenKind::Dock, c[0])) fail("dock " + std::to_string(c[0]) + " is never generated");
                break;
            case EnumActionType::unLockShop:
                if (!GenReached(GenKind::Shop, c[0])) fail("no shop of region " + CityName(c[0]) + " is generated");
                break;
            case EnumActionType::unLockMap:
                if (!w_.mapRegions.count(c[0])) fail("region " + CityName(c[0]) + " has no map file");
                else if (goal > OpenTilesOf(c[0])) fail(std::to_string(goal) + " open tiles of " + CityName(c[0]) + " asked, the walk opens " + std::to_string(OpenTilesOf(c[0])));
                break;
            case EnumActionType::unLockHex:
                if (goal > static_cast<int>(open_.size())) fail(std::to_string(goal) + " tiles asked, the walk opens " + std::to_string(open_.size()));
                break;
            case EnumActionType::RepairAltar:
                if (door_ < 0) fail("no transfer door is reached");
                else if (c[0] < 0 || c[0] > door_) fail("altar stage " + std::to_string(c[0]) + " does not exist");
                break;
            default: break;
        }
    }

    // The walk borrows all three, and its indexes point into the world's tiles, so the tables, the
    // world and the report must outlive it.
    const Tables& t_;
    const World& w_;
    Report& r_;
    std::map<std::string, const Tile*> tiles_;
    std::map<std::string, const Tile*> revealer_;  // part -> tile (null: always open)
    std::set<int> cityGens_;
    // All that the walk has reached, by id. ProduceMat and exchange checks combine cities_ with
    // avail_, and the fishing step relies on the ordering of cities_.
    std::set<int> avail_, nodeMats_, cities_, shops_, docks_, killable_;
    std::set<std::string> open_, revealed_;
    // The Equip row id held in each slot. Levels and powers are looked up from it each time, so
    // RankUp only has to change the id.
    int toolRow_[kSlots] = {};
    int hero_ = 1;
    // -1 while no door is reached; otherwise the number of parts of the largest door, which may be
    // 0.
    int door_ = -1;
    int lastCity_ = kFirstRegion;  // the sea of the last tile opened
    bool fishEnter_ = false;
    bool changed_ = false;
};

// 5400 prints as "5400 s (1.5 h)" and 600 as "600 s (10 min)"; from one hour up the second form is
// in hours.
std::string Seconds(double s) {
    char buf[64];
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%.0f s (%.1f h)", s, s / 3600);
    else std::snprintf(buf, sizeof buf, "%.0f s (%.0f min)", s, s / 60);
    return buf;
}

}  // namespace

// Builds a new walk for each call, so nothing carries over from one check to the next. The results
// arrive through the reference to the report.
Report Check(const Tables& tables, const World& world) {
    Report report;
    Walk(tables, world, report).Run();
    return report;
}

std::string FormatReport(const Report& report) {
    std::ostringstream out;
    for (const Issue& issue : report.issues) out << "[" << issue.rule << "] " << issue.text << "\n";
    // The estimate is printed even when there are issues; it then covers only the tiles that the
    // walk could open.
    out << (report.Passed() ? "no dead end\n" : std::to_string(report.issues.size()) + " problem(s)\n");
    out << "estimate per sea (one stroke per " << kStrokeSeconds << " s, tools raised as soon as their costs have sources; levels at the sea's first tile):\n";
    double total = 0;
    for (const SeaEstimate& sea : report.seas) {
        out << "  " << sea.region << ": " << sea.opened << "/" << sea.tiles << " tiles, hammer " << sea.hammerAtEntry
            << ", rod " << sea.rodAtEntry << " at entry\n    asks";
        for (const auto& [mat, amount] : sea.materials) out << " " << MatName(mat) << " " << amount;
        if (!sea.rawForProducts.empty()) {
            out << "\n    products take";
            for (const auto& [mat, amount] : sea.rawForProducts) out << " " << MatName(mat) << " " << amount;
        }
        out << "\n    tiles: gathering " << Seconds(sea.gatherSeconds) << "; exchange " << Seconds(sea.exchangeSeconds)
            << " (runs beside gathering)\n";
        if (sea.rankUps) {
            out << "    " << sea.rankUps << " rank-ups bought here ask";
            for (const auto& [mat, amount] : sea.rankUpMaterials) out << " " << MatName(mat) << " " << amount;
            out << ": " << Seconds(sea.rankUpSeconds) << "\n";
        }
        for (const std::string& note : sea.notes) out << "    note: " << note << "\n";
        // Exchange runs beside the player's own work, so the slower of the two counts. With 1000 s
        // of tiles, 200 s of rank-ups and 900 s of exchange the sea adds 1200 s. The seas
        // themselves are added up one after another.
        total += std::max(sea.gatherSeconds + sea.rankUpSeconds, sea.exchangeSeconds);
    }
    out << "  whole map: about " << Seconds(total) << "\n";
    return out.str();
}

}  // namespace balance
