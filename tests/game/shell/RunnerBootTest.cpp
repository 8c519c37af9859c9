/*
 * Boots the real game binary headless in a child process and judges it from outside, by its exit
 * status, its JSON report, its log and its dumped save. RunGame starts a run under a chosen
 * locale, and Capture collects what a run prints. Each test deletes its output folder first,
 * because the log and the save are read as the product of that one run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "tests/game/shell/ShellTestAssets.h"

namespace fs = std::filesystem;

namespace {

// The build defines the binary folder, so the tests need the game to be built before they run.
const std::string kExe = std::string(MAROVA_BINARY_DIR) + "/bin/marova";

// Runs the real binary with a clean locale (LANG as given); returns its exit code.
int RunGame(const std::string& args, const std::string& lang = "C") {
    // LANGUAGE, LC_ALL and LC_MESSAGES can take precedence over LANG, so they are unset and the
    // value passed in decides alone. The shell splits args, which is how one string carries
    // several options.
    std::string cmd = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + lang + " " + kExe + " " + args + " 2>/dev/null";
    // Compare this with 0 and nothing else: on POSIX, std::system gives a wait status in which the
    // exit code is encoded.
    return std::system(cmd.c_str());
}

// Returns what the run wrote to standard output, or an empty string if the pipe cannot be opened.
std::string Capture(const std::string& args) {
    std::string out;
    FILE* p = popen((kExe + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    // The buffer has no terminating zero, so exactly the n bytes read are appended; fread gives 0
    // at the end of the output.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

TEST(RunnerBoot, HeadlessBootReachesTheStartFormInProcedureOrder) {
    fs::path assets = shelltest::MakeAssetCopy("runner");
    fs::path dir = fs::temp_directory_path() / "marova-shell-runner-out";
    // Removed and not created again, so the run itself has to make the save folder and the place
    // for the report.
    fs::remove_all(dir);
    ASSERT_EQ(RunGame("--headless --frames 120 --assets " + assets.string() + " --save-dir " + (dir / "save").string() +
                  " --report " + (dir / "r.json").string()),
              0);
    engine::json::Document report;
    ASSERT_TRUE(engine::json::Parse(shelltest::ReadFile(dir / "r.json"), report));
    EXPECT_TRUE(report["boot_ms"].IsNumber());
    ASSERT_TRUE(report["open_forms"].IsArray());
    // Without any input the game waits at the start form, and no form from an earlier step may
    // still be open.
    ASSERT_EQ(report["open_forms"].Size(), 1u);
    EXPECT_STREQ(report["open_forms"][0].GetString(), "UIStartForm");

    std::string log = shelltest::ReadFile(dir / "save" / "marova.log");
    size_t at = 0;
    // Each search begins where the previous line was found, so a line that appears too early
    // counts as missing. The asset count is part of the text and has to be updated when the
    // preload list grows or shrinks.
    for (const char* line : {"procedure ProcedureLaunch", "procedure ProcedureSplash", "procedure ProcedureInitResources",
                             "procedure ProcedurePreload", "preload complete: 22 assets", "procedure ProcedureLoading",
                             "procedure ProcedureMain", "main scene loaded"}) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << log;
        at = found;
    }

    // A fresh save folder has the three mute flags written as false.
    engine::json::Document save;
    // A second run of the binary prints the save as JSON, so the test does not depend on how the
    // file is stored.
    ASSERT_TRUE(engine::json::Parse(Capture("--dump-save " + (dir / "save").string()), save));
    for (const char* key : {"Setting.MusicMuted", "Setting.SoundMuted", "Setting.VibrationMuted"}) {
        ASSERT_TRUE(save.HasMember(key)) << key;
        EXPECT_TRUE(save[key].IsBool() && !save[key].GetBool()) << key;
    }
}

TEST(RunnerBoot, TheLanguageFollowsTheLocale) {
    struct Case {
        const char* lang;
        // Chinese needs a region to be recognised: zh_CN and zh_TW pick the two scripts, while a
        // bare zh falls back to English just as de_DE does.
        const char* language;
    } cases[] = {{"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"}, {"zh", "English"}, {"de_DE", "English"}};
    for (const Case& c : cases) {
        // Only the expected language's dictionaries exist, so reading another folder fails the boot.
        fs::path assets = shelltest::MakeAssetCopy("runner-lang");
        for (const char* other : {"English", "ChineseSimplified", "ChineseTraditional"})
            if (std::string(other) != c.language) fs::remove_all(assets / "Assets/Main/Localization" / other);
        fs::path save = fs::temp_directory_path() / "marova-shell-runner-lang-save";
        // The log is searched for this case's language, so a log left by the previous case must
        // not remain.
        fs::remove_all(save);
        ASSERT_EQ(RunGame("--headless --frames 12 --assets " + assets.string() + " --save-dir " + save.string(), c.lang), 0);
        std::string log = shelltest::ReadFile(save / "marova.log");
        EXPECT_NE(log.find(std::string("language ") + c.language), std::string::npos) << c.lang << "\n" << log;
        EXPECT_EQ(log.find("load failed"), std::string::npos) << c.lang << "\n" << log;
    }
}

TEST(RunnerBoot, AScriptedClickOnStartOpensTheMainForm) {
    fs::path dir = fs::temp_directory_path() / "marova-shell-runner-click";
    fs::remove_all(dir);
    // Created before the run here, because the input script is written into it first.
    fs::create_directories(dir);
    // The click comes at frame 60 of 120: the start form has to be open by then, and the other
    // half is left for the main form to open.
    std::ofstream(dir / "input.txt") << "at 60 click UIStartForm/startBtn\n";
    ASSERT_EQ(RunGame("--headless --frames 120 --save-dir " + (dir / "save").string() + " --input " +
                      (dir / "input.txt").string() + " --report " + (dir / "r.json").string()),
              0);
    engine::json::Document report;
    ASSERT_TRUE(engine::json::Parse(shelltest::ReadFile(dir / "r.json"), report));
    ASSERT_TRUE(report["open_forms"].IsArray());
    // One open form means that the start form was closed as well, not just covered by the main
    // form.
    ASSERT_EQ(report["open_forms"].Size(), 1u);
    EXPECT_STREQ(report["open_forms"][0].GetString(), "UIMainForm");
}
