// Every sound the game can ask for has a recipe: the names the code plays literally, the region
// themes (one per sea) and the monsters' attack sounds ("<Monster>Fight").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/data/Enums.h"

namespace fs = std::filesystem;

namespace {

// Built from a path fixed at compile time, so the test does not depend on the directory it is run
// from.
const fs::path kSounds = fs::path(MAROVA_SOURCE_DIR) / "content/sounds";

// The group is the subfolder, "Music" or "Sound", and the name must match the recipe's file name
// without its extension.
bool HasRecipe(const std::string& group, const std::string& name) {
    return fs::is_regular_file(kSounds / group / (name + ".sox"));
}

// Only names written as string literals are found. The first argument may not contain a comma,
// semicolon or quote, so a call whose player argument has a comma in it is passed over.
TEST(SoundRecipes, EverySoundTheCodePlaysHasARecipe) {
    // The game plays through SoundExtension::PlaySound / PlayMusic(player, "Name", ...).
    std::regex call(R"re(SoundExtension::Play(Sound|Music)\(\s*[^,;"]*,\s*"([A-Za-z0-9_]+)")re");
    // A set, so a sound missing several times in one source file is reported once.
    std::set<std::string> missing;
    int found = 0;
    for (const char* dir : {"game", "app"})
        for (auto& e : fs::recursive_directory_iterator(fs::path(MAROVA_SOURCE_DIR) / dir)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            // The file is searched as one string rather than line by line, so a call broken across
            // lines still matches.
            std::string text = s.str();
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
                ++found;
                std::string group = (*it)[1] == "Music" ? "Music" : "Sound";
                if (!HasRecipe(group, (*it)[2]))
                    missing.insert(group + "/" + (*it)[2].str() + " (" + e.path().filename().string() + ")");
            }
        }
    // Without this check, a pattern that matches nothing would let the test pass with no name
    // looked at.
    EXPECT_GT(found, 0) << "the scan found no PlaySound/PlayMusic call: has the sound wrapper been renamed?";
    for (const std::string& m : missing) ADD_FAILURE() << "no recipe content/sounds/" << m;
}

TEST(SoundRecipes, EverySeaHasAThemeAndEveryMonsterAnAttackSound) {
    for (const Marova::EnumEntry& e : Marova::EnumEntries<Marova::EnumCity>()) {
        // The entry with value 0 needs no theme. The monster loop below has no such exception.
        if (e.value == 0) continue;
        EXPECT_TRUE(HasRecipe("Music", std::string(e.name))) << "no theme for the sea " << e.name;
    }
    for (const Marova::EnumEntry& e : Marova::EnumEntries<Marova::EnumMonster>())
        EXPECT_TRUE(HasRecipe("Sound", std::string(e.name) + "Fight")) << "no attack sound for " << e.name;
}

}  // namespace
