// balance: the static dead-end check of the tables and the generated world, with a rough estimate
// per sea of what its tiles ask.
//   balance --tables <content/tables> --assets <asset folder> [--write-hex <Hex.txt>]
// The asset folder holds Packaged/HexMap<Region>.json and Assets/Main/Scenes/Main.json.
// Exit code 0: no dead end; 1: problems found; 2: inputs unreadable; 77: no generated world yet.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/data/Enums.h"
#include "tools/balance/Balance.h"
#include "engine/platform/Platform.h"

namespace {


}  // namespace

int main(int argc, char** argv) {
    std::string tablesDir, assetDir, writeHex;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--tables") tablesDir = argv[i + 1];
        else if (a == "--assets") assetDir = argv[i + 1];
        else if (a == "--write-hex") writeHex = argv[i + 1];
    }
    if (tablesDir.empty() || assetDir.empty()) {
        std::fprintf(stderr, "usage: balance --tables <content/tables> --assets <asset folder> [--write-hex <Hex.txt>]\n");
        return 2;
    }
    balance::World world;
    std::string error, text;
    for (const Marova::EnumEntry& e : Marova::EnumEntries<Marova::EnumCity>()) {
        if (e.value == 0) continue;
        std::string path = assetDir + "/Packaged/HexMap" + std::string(e.name) + ".json";
        if (!engine::Platform::ReadPackagedFile(path, text)) continue;
        if (!balance::ReadMapFile(text, e.value, world, error)) {
            std::fprintf(stderr, "balance: %s: %s\n", path.c_str(), error.c_str());
            return 2;
        }
    }
    std::string scene = assetDir + "/Assets/Main/Scenes/Main.json";
    if (world.tiles.empty() && !std::ifstream(scene)) {
        std::fprintf(stderr, "balance: no generated world under %s\n", assetDir.c_str());
        return 77;
    }
    if (!engine::Platform::ReadPackagedFile(scene, text) || !balance::ReadScene(text, world, error)) {
        std::fprintf(stderr, "balance: %s: %s\n", scene.c_str(), error.empty() ? "cannot read" : error.c_str());
        return 2;
    }
    balance::Tables tables;
    if (!tables.LoadDir(tablesDir, error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 2;
    }
    if (!writeHex.empty()) {
        std::ofstream out(writeHex, std::ios::binary);
        out << balance::HexTableText(tables, world);
        if (!out) {
            std::fprintf(stderr, "balance: cannot write %s\n", writeHex.c_str());
            return 2;
        }
        std::printf("wrote %s (%zu tiles)\n", writeHex.c_str(), world.tiles.size());
        return 0;
    }
    balance::Report report = balance::Check(tables, world);
    std::fputs(balance::FormatReport(report).c_str(), stdout);
    return report.Passed() ? 0 : 1;
}
