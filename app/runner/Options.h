#pragma once
// Command line of marova. These options are how tests, benchmarks and outside checks drive the game.
#include <cstdint>
#include <optional>
#include <string>

namespace marova::app {

struct Options {
    bool headless = false;
    bool editorMode = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    double dt = 1.0 / 60.0;              // fixed frame time of headless runs
    std::optional<std::uint64_t> seed;
    std::string saveDir;    // default: the user's data folder
    std::string assetsDir;  // default: <exe dir>/../assets
    std::optional<double> clock;  // the wall clock starts here and advances with game time
    std::string lang;             // English | ChineseSimplified | ChineseTraditional; default: system language
    int width = 1280, height = 720;
    std::string reportFile;
    std::string inputFile;
    std::string screenshotFile;
    std::string dumpSaveDir;     // --dump-save DIR: print the store and exit
    std::string importSaveFile;  // --import-save FILE --save-dir DIR
    bool help = false;
};

// Parses argv; on a bad option returns false with a message.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string UsageText();
// Fills the defaults that depend on the machine (asset folder next to the executable, save folder).
void ResolveDefaults(Options& o, const char* argv0);

}  // namespace marova::app
