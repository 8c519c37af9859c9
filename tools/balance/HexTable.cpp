// Writes the Hex table from the world: one row per tile with the map's cost, an ad offer of about a
// third of each cost entry, and a blessing that grows with the region.
#include <cstdio>
#include <sstream>

#include "game/data/Enums.h"
#include "tools/balance/Balance.h"

namespace balance {

using namespace Marova;

namespace {

// The guard of the storm sea never blesses: its "tile" is the octopus.
constexpr const char* kGuardGuid = "StormSea_0";

std::string Entries(const std::vector<Need>& needs, double share) {
    std::string out;
    for (const Need& n : needs) {
        int amount = share >= 1 ? n.amount : std::max(1, static_cast<int>(n.amount * share + 0.999));
        if (!out.empty()) out += ";";
        out += std::string(EnumName(static_cast<EnumMaterial>(n.mat))) + "," + std::to_string(amount);
    }
    return out;
}

}  // namespace

std::string HexTableText(const Tables&, const World& world) {
    std::ostringstream out;
    out << "# Hex tiles, matched to the scene by (CityId, HexSn); written by tools/balance --write-hex from the map files.\n"
           "# UnLockCost is the map's cost; ADMaterial what a video grants of a short material; BlessPro -1 = never.\n"
           "#\tId\tCityId\tHexSn\tADMaterialCD\tADMaterial\tUnLockCost\tBlessPro\tBlessMaterial\tBlessTime\tBlessPrice\tPreHexCityId\tPreHexId\n"
           "#\tint\tint\tint\tint\tstring\tstring\tint\tstring\tint\tint\tint\tint\n";
    for (const Tile& tile : world.tiles) {
        const int step = tile.city - static_cast<int>(EnumCity::ShallowSea) + 1;  // 1 for the first sea
        int preCity = 0, preSn = 0;
        if (!tile.pre.empty()) {
            const std::string& p = tile.pre[0];
            size_t us = p.find('_');
            EnumCity c{};
            if (us != std::string::npos && TryParseEnum<EnumCity>(p.substr(0, us), c)) {
                preCity = static_cast<int>(c);
                preSn = std::atoi(p.c_str() + us + 1);
            }
        }
        const bool guard = tile.guid == kGuardGuid;
        const int coins = 50 * step + 2 * tile.serial * step;
        std::string bless = "Coin," + std::to_string(coins) + ";GiftBlessBag,1";
        // every tile's cost is the map's; the offer grants a third of an entry
        out << "\t" << tile.city * 1000 + tile.serial << "\t" << tile.city << "\t" << tile.serial << "\t" << 300 << "\t"
            << Entries(tile.conditions, 0.34) << "\t" << Entries(tile.conditions, 1) << "\t" << (guard ? -1 : 9) << "\t"
            << bless << "\t" << 300 << "\t" << coins * 3 << "\t" << preCity << "\t" << preSn << "\n";
    }
    return out.str();
}

}  // namespace balance
