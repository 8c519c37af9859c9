/*
 * Tests the runner from its text formats up to the finished program. The first tests call the
 * script parser, option parser and report writer directly in memory. The last one starts the real
 * executable from MAROVA_BINARY_DIR through the shell and judges it by exit status and the files
 * it leaves, so that binary must be built beforehand.
 */
#include <gtest/gtest.h>

#include "tests/common/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/InputScript.h"
#include "app/runner/Options.h"
#include "app/runner/Report.h"
#include "engine/core/Json.h"

using namespace marova::app;

// The move at frame 10 stands first in the text but ends up at index 8, just before quit. The
// comment line and the blank line produce nothing, which leaves ten commands.
TEST(InputScript, ParsesEveryCommandAndSortsByFrame) {
    const char* text =
        "# a comment\n"
        "at 10 move 0.5 -1\n"
        "at 2 click UIStartForm/startBtn   # trailing comment\n"
        "at 3 pointer down 100 200\n"
        "at 3 pointer drag 110 200\n"
        "at 4 pointer up 110 200\n"
        "at 5 clock +3600\n"
        "at 6 steer Earth/ShallowSea/ShallowSea_5\n"
        "at 7 steer-arrow\n"
        "at 8 steer tile ShallowSea_0\n"
        "\n"
        "at 900 quit\n";
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(ParseInputScript(text, "s.txt", cmds, err)) << err;
    ASSERT_EQ(cmds.size(), 10u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(cmds[0].path, "UIStartForm/startBtn");
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Kind::PointerDown);
    EXPECT_EQ(cmds[2].kind, ScriptCommand::Kind::PointerDrag);  // same frame keeps file order
    EXPECT_EQ(cmds[4].seconds, 3600);
    EXPECT_EQ(cmds[5].kind, ScriptCommand::Kind::Steer);
    EXPECT_EQ(cmds[5].path, "Earth/ShallowSea/ShallowSea_5");
    EXPECT_EQ(cmds[8].kind, ScriptCommand::Kind::Move);
    EXPECT_FLOAT_EQ(cmds[8].y, -1);
    EXPECT_EQ(cmds[7].kind, ScriptCommand::Kind::SteerTile);
    EXPECT_EQ(cmds[7].path, "ShallowSea_0");
    EXPECT_EQ(cmds[9].kind, ScriptCommand::Kind::Quit);
}

TEST(InputScript, BadLinesAreNamed) {
    const char* bad[] = {"at x move 1 1", "at 1 move 1", "at 1 fly", "at 1 clock 30", "at 1 pointer sideways 1 1",
                         "move 1 1", "at 1.5 quit", "at 1 click", "at 1 steer",
                         "at 1 steer tile A B"};
    for (const char* line : bad) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        std::string text = std::string("at 0 quit\n") + line + "\n";
        EXPECT_FALSE(ParseInputScript(text, "s.txt", cmds, err)) << line;
        EXPECT_NE(err.find("s.txt:2:"), std::string::npos) << err;
    }
}

TEST(Options, ParsesAndRejects) {
    const char* good[] = {"marova", "--headless", "--frames", "120", "--size", "800x600", "--clock", "1700000000",
                          "--lang", "ChineseTraditional", "--seed", "7"};
    Options o;
    std::string err;
    // The count of 12 includes the program name, as in main.
    ASSERT_TRUE(ParseOptions(12, const_cast<char**>(good), o, err)) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(*o.clock, 1700000000.0);
    const char* bad[][3] = {{"marova", "--frames", "-1"}, {"marova", "--size", "800"}, {"marova", "--lang", "German"},
                            {"marova", "--wat", ""},      {"marova", "--import-save", "f.json"}};
    // An empty third string stands for no argument, so that row is passed with a count of 2.
    for (auto& b : bad) {
        Options x;
        EXPECT_FALSE(ParseOptions(b[2][0] ? 3 : 2, const_cast<char**>(b), x, err)) << b[1];
    }
}

TEST(Report, PercentilesAndNullFields) {
    EXPECT_DOUBLE_EQ(Percentile({3, 1, 2}, 50), 2);
    // The input is unsorted and even in number: sorted it is 1, 2, 3, 4, and the median lies
    // halfway between 2 and 3.
    EXPECT_DOUBLE_EQ(Percentile({4, 1, 3, 2}, 50), 2.5);
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    // Exactly 99 is expected; interpolating over the 99 gaps between values would give 99.01.
    EXPECT_DOUBLE_EQ(Percentile(hundred, 99), 99);
    // Measurements that were not set must read as null, so a reader can tell them from a real
    // zero.
    RunReport r;
    r.frames = 10;
    engine::json::Document doc;
    ASSERT_TRUE(engine::json::Parse(ReportToJson(r), doc));
    EXPECT_TRUE(doc["boot_ms"].IsNull());
    EXPECT_TRUE(doc["allocations_per_frame"].IsNull());
    EXPECT_TRUE(doc["hero"].IsNull());
    EXPECT_EQ(doc["frames"].GetInt(), 10);
}

TEST(HeadlessRun, WritesReportAndRejectsBadScript) {
    namespace fs = std::filesystem;
    fs::path dir = marova::test::TempPath("marova-runner-test");
    // Clearing the directory keeps a report or log from an earlier run from satisfying the checks
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string exe = std::string(MAROVA_BINARY_DIR) + "/bin/marova";
    std::string cmd = exe + " --headless --frames 320 --save-dir " + (dir / "save").string() + " --report " +
                      (dir / "r.json").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "r.json");
    std::stringstream ss;
    ss << in.rdbuf();
    engine::json::Document doc;
    ASSERT_TRUE(engine::json::Parse(ss.str(), doc)) << ss.str();
    EXPECT_EQ(doc["frames"].GetInt(), 320);
    EXPECT_TRUE(doc["allocations_per_frame"].IsObject());
    EXPECT_TRUE(fs::exists(dir / "save" / "marova.log"));
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program starts.
    std::ofstream(dir / "bad.txt") << "at 1 jump\n";
    std::string bad = exe + " --headless --frames 5 --save-dir " + (dir / "save").string() + " --input " +
                      (dir / "bad.txt").string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}
