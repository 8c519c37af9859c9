/*
 * Writes small tab-separated tables into a scratch directory, compiles them, and checks file
 * sizes, error texts and exit codes. The first two tests call the compile functions directly, and
 * the last runs the built program. Each test gets its own directory, with inputs under "in", which
 * is removed afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/data/TableCompiler.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // compiler opens it. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << text;
}

class TablecDir : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tablec_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "in");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// A bad table does not stop the others: Altar is still written, while the one error string names
// both Dock and Nowhere.
TEST_F(TablecDir, CompilesEveryTableAndNamesEachBadOne) {
    Write(root / "in" / "Altar.txt", "#\tId\tUnLockMaterial\tNumber\n\t1\t1008\t10\n");
    // The word "zero" stands where a number is expected, which must be reported with file, line
    // and column name.
    Write(root / "in" / "Dock.txt", "\t101\tFarm dock\tFarmDock1\tzero\n");
    Write(root / "in" / "Nowhere.txt", "\t1\n");
    Write(root / "in" / "notes.md", "not a table");
    std::string error;
    EXPECT_FALSE(Marova::CompileTableDir((root / "in").string(), (root / "out").string(), error));
    EXPECT_NE(error.find("Dock.txt line 1"), std::string::npos) << error;
    EXPECT_NE(error.find("'Type'"), std::string::npos) << error;
    EXPECT_NE(error.find("DRNowhere"), std::string::npos) << error;
    ASSERT_TRUE(fs::exists(root / "out" / "Altar.bytes"));
    EXPECT_EQ(fs::file_size(root / "out" / "Altar.bytes"), 5u);  // length 4, then 1, 1008 (2 bytes), 10
}

TEST_F(TablecDir, SingleFileAndMissingInput) {
    Write(root / "in" / "Altar.txt", "\t1\t1008\t10\n\t2\t2008\t3\n");
    std::string error;
    ASSERT_TRUE(Marova::CompileTableFile((root / "in" / "Altar.txt").string(), (root / "a.bytes").string(), error))
        << error;
    // Two rows of five bytes each, since 2008 takes two bytes just as 1008 does.
    EXPECT_EQ(fs::file_size(root / "a.bytes"), 10u);
    // Build.txt was never written, so this is the case of an input file that cannot be read.
    EXPECT_FALSE(Marova::CompileTableFile((root / "in" / "Build.txt").string(), (root / "b.bytes").string(), error));
    EXPECT_NE(error.find("Build.txt"), std::string::npos) << error;
    EXPECT_FALSE(Marova::CompileTableDir((root / "missing").string(), (root / "out").string(), error));
}

// The program itself: usage errors, bad tables and good ones give distinct exit codes.
TEST_F(TablecDir, ExitCodes) {
    const fs::path tablec = fs::path(MAROVA_BINARY_DIR) / "bin" / "tablec";
    if (!fs::exists(tablec)) GTEST_SKIP() << "tablec is not built (MAROVA_BUILD_TOOLS is OFF)";
    Write(root / "in" / "Altar.txt", "\t1\t1008\t10\n");
    // This row ends before its last column, which makes Dock the bad table for the runs below.
    Write(root / "in" / "Dock.txt", "\t101\tFarm dock\tFarmDock1\n");
    auto run = [&](const std::string& args) {
        int status = std::system((tablec.string() + " " + args + " 2>/dev/null").c_str());
        // std::system returns a wait status, not the exit code itself. A program ended by a signal
        // gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run((root / "in" / "Altar.txt").string() + " " + (root / "Altar.bytes").string()), 0);
    EXPECT_TRUE(fs::exists(root / "Altar.bytes"));
    EXPECT_EQ(run((root / "in" / "Dock.txt").string() + " " + (root / "Dock.bytes").string()), 1);
    // The directory holds one good and one bad table, and the bad one decides the exit code.
    EXPECT_EQ(run("--dir " + (root / "in").string() + " " + (root / "out").string()), 1);
}

}  // namespace
