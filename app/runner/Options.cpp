/*
 * Reads the command line into Options and fills in the folders that were not given. ParseOptions
 * stops at the first bad argument with a reason in `error`, and by then earlier arguments have
 * already been stored. ResolveDefaults belongs after it, because the check on --import-save
 * depends on the save folder still being empty when the user named none.
 */
#include "app/runner/Options.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace marova::app {
namespace {
// Decimal only, and the whole text must be used up: "12x" and an empty string fail. `out` is not
// touched on failure.
bool ToInt64(const std::string& s, std::int64_t& out) {
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    out = v;
    return true;
}
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "usage: marova [--headless] [options]\n"
           "  --headless            run without a window, null audio, fixed frame time\n"
           "  --frames N            stop after N frames (leaves the game as a shutdown does)\n"
           "  --dt S                frame time of headless runs (default 1/60)\n"
           "  --seed N              seed of the shared random source\n"
           "  --save-dir DIR        folder of the settings store and the log\n"
           "  --assets DIR          asset folder (default: ../assets next to the executable)\n"
           "  --clock UNIX          the wall clock starts here and advances with game time\n"
           "  --lang NAME           English | ChineseSimplified | ChineseTraditional\n"
           "  --size WxH            screen size for cameras and canvases (default 1280x720)\n"
           "  --report FILE         write a JSON report when the run ends\n"
           "  --input FILE          play a script of timed inputs\n"
           "  --screenshot FILE     window mode: save the last frame as PNG\n"
           "  --editor-mode         development asset mode\n"
           "  --dump-save DIR       print the settings store of DIR as one JSON object\n"
           "  --import-save FILE    replace the store of --save-dir with the JSON object in FILE\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Starts at 1 because argv[0] is the program. A repeated option overwrites the earlier value,
    // so the last one wins.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. The value is taken as it is, even when it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--editor-mode") {
            o.editorMode = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after the help flag, so a bad argument later on still makes the call
            // fail.
            o.help = true;
        } else if (a == "--frames") {
            std::int64_t n;
            if (!value(v)) return false;
            // The comma operator sets the message and then yields false as the return value.
            if (!ToInt64(v, n) || n < 0) return error = "--frames expects a whole number >= 0, got " + v, false;
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            // Zero is refused and 1 is allowed. o.dt is written before the range test, so it may
            // hold a refused value when this returns false.
            if (!ToDouble(v, o.dt) || o.dt <= 0 || o.dt > 1) return error = "--dt expects seconds in (0, 1], got " + v, false;
        } else if (a == "--seed") {
            std::int64_t n;
            if (!value(v)) return false;
            if (!ToInt64(v, n)) return error = "--seed expects a whole number, got " + v, false;
            // Negative seeds are accepted and wrap around: -1 becomes 18446744073709551615.
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--clock") {
            double c;
            if (!value(v)) return false;
            if (!ToDouble(v, c) || c < 0) return error = "--clock expects Unix seconds, got " + v, false;
            o.clock = c;
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
            // The names are compared exactly, including case, so "english" is refused here before
            // anything is booted.
            if (o.lang != "English" && o.lang != "ChineseSimplified" && o.lang != "ChineseTraditional")
                return error = "--lang expects English, ChineseSimplified or ChineseTraditional, got " + o.lang, false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first lowercase x: "1280x720" gives "1280" and "720". In "800x600x2"
            // the second part is "600x2", which ToInt64 refuses.
            auto x = v.find('x');
            std::int64_t w = 0, h = 0;
            // The npos test must stay first, since npos + 1 wraps to 0 and the height would be
            // read from the whole text. The limits of 16 and 16384 are both allowed and keep the
            // casts to int below in range.
            if (x == std::string::npos || !ToInt64(v.substr(0, x), w) || !ToInt64(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384)
                return error = "--size expects WxH (e.g. 1280x720), got " + v, false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--report") {
            if (!value(o.reportFile)) return false;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--dump-save") {
            if (!value(o.dumpSaveDir)) return false;
        } else if (a == "--import-save") {
            if (!value(o.importSaveFile)) return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!o.importSaveFile.empty() && o.saveDir.empty()) {
        error = "--import-save needs --save-dir DIR (the store to replace)";
        return false;
    }
    return true;
}

// Fills only empty fields, so folders given by the user stay as they are.
void ResolveDefaults(Options& o, const char* argv0) {
    namespace fs = std::filesystem;
    if (o.assetsDir.empty()) {
        std::error_code ec;
        // Asks the system for the running executable, which works wherever the program was started
        // from. If the link cannot be read, argv[0] is made absolute against the current folder.
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) exe = fs::absolute(argv0, ec);
        // Goes up two levels, from the file to its folder and then to that folder's parent:
        // /opt/marova/bin/marova gives /opt/marova/assets.
        o.assetsDir = (exe.parent_path().parent_path() / "assets").string();
    }
    if (o.saveDir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An empty variable counts as unset. XDG_DATA_HOME is used as it is, while ".local/share"
        // is added only to HOME or, without it, to the current folder: HOME=/home/u ends as
        // /home/u/.local/share/marova.
        fs::path base = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
        o.saveDir = (base / "marova").string();
    }
}

}  // namespace marova::app
