/*
 * Tests the SQLite-backed settings store: typed values, saving just what changed, recovery from
 * damaged files, and JSON export and import. Setters change the store in memory, and Save or Close
 * writes the changes to the file. Most tests therefore close the store and open the same folder
 * again, so that they check what was stored and not what was remembered. Each test works in its
 * own temporary folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/settings/SettingsDump.h"
#include "framework/settings/SettingsStore.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

// Gives a unique path from the process id and a counter, so parallel runs and two folders in one
// test do not collide. It removes leftovers but does not create the folder, which is left to Open.
// Declare it before the store, so that the store is destroyed before the folder is deleted.
struct TempFolder {
    fs::path path;
    TempFolder() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("marova-settings-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string str() const { return path.string(); }
};

// Collects error messages for as long as it lives. The listener holds this, so the destructor has
// to remove it, or a later log call would write to a dead object. Texts are copied because a
// string_view does not own its characters.
struct LogCapture {
    std::vector<std::string> errors;
    int handle;
    LogCapture() {
        handle = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(handle); }
};

struct Pose {
    int a = 0;
    std::string b;
};
// Does no escaping, so b must not contain quotes or backslashes.
std::string PoseToJson(const Pose& p) {
    return "{\"a\":" + std::to_string(p.a) + ",\"b\":\"" + p.b + "\"}";
}
bool PoseFromJson(const std::string& json, Pose& p) {
    // A stand-in for the game's reader: enough to see the text come back whole.
    if (json.rfind("{\"a\":", 0) != 0) return false;
    // Skips the five characters of {"a": and lets stoi stop at the comma.
    p.a = std::stoi(json.substr(5));
    size_t q = json.find("\"b\":\"");
    // Drops the five characters that open the value and the two that close it. For {"a":3,"b":"x"}
    // the size is 15 and q is 7, so one character is taken from position 12: "x".
    p.b = json.substr(q + 5, json.size() - q - 7);
    return true;
}

}  // namespace

TEST(SettingsStore, ValuesAndTypesSurviveCloseAndOpen) {
    TempFolder dir;
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.str()));
        s.SetBool("Setting.MusicMuted", true);
        s.SetInt("Player.Hero", -7);
        s.SetFloat("volume", 0.1f);
        s.SetString("name", "船长 \"quoted\"");
        s.SetObject("Player.Pose", Pose{3, "x"}, PoseToJson);
        s.SetString("gone", "soon");
        s.Save();
        // Removed after Save, so the row is already in the file and the removal is a pending
        // change that Close has to write.
        s.RemoveSetting("gone");
        s.Close();  // saves the removal
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir.str()));
    // Keys come back in byte order, with capitals before small letters.
    EXPECT_EQ(s.GetAllKeys(),
              (std::vector<std::string>{"Player.Hero", "Player.Pose", "Setting.MusicMuted", "name", "volume"}));
    EXPECT_TRUE(s.GetBool("Setting.MusicMuted"));
    EXPECT_EQ(s.GetInt("Player.Hero"), -7);
    // Compared exactly: the float must not lose precision on its way through the database.
    EXPECT_EQ(s.GetFloat("volume"), 0.1f);
    EXPECT_EQ(s.GetString("name"), "船长 \"quoted\"");
    Pose p;
    ASSERT_TRUE(s.GetObject("Player.Pose", p, PoseFromJson));
    EXPECT_EQ(p.a, 3);
    EXPECT_EQ(p.b, "x");
    EXPECT_FALSE(s.HasSetting("gone"));
    // The types are checked separately because the getters convert between some of them, so a
    // matching value does not prove that the type was kept.
    EXPECT_EQ(s.Find("Setting.MusicMuted")->type, SettingType::Bool);
    EXPECT_EQ(s.Find("Player.Hero")->type, SettingType::Int);
    EXPECT_EQ(s.Find("volume")->type, SettingType::Float);
    EXPECT_EQ(s.Find("name")->type, SettingType::String);
    EXPECT_EQ(s.Find("Player.Pose")->type, SettingType::Object);
}

TEST(SettingsStore, SaveWritesOnlyChangedKeysInOneTransaction) {
    TempFolder dir;
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir.str()));
    for (int i = 0; i < 5; ++i) s.SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(s.Save());
    // The statistics are running totals, so the effect of the second save is the difference
    // between two snapshots.
    auto before = s.GetStats();
    s.SetInt("k0", 100);  // changed
    s.SetInt("k1", 1);    // same value: not a change
    s.RemoveSetting("k2");
    s.SetInt("k3", 3);
    ASSERT_TRUE(s.Save());
    auto after = s.GetStats();
    // One commit covers one written row, k0, and one deleted row, k2. Setting k1 and k3 to the
    // values they already had costs nothing.
    EXPECT_EQ(after.commits - before.commits, 1);
    EXPECT_EQ(after.rowsWritten - before.rowsWritten, 1);
    EXPECT_EQ(after.rowsDeleted - before.rowsDeleted, 1);
    EXPECT_FALSE(s.HasPendingChanges());
    ASSERT_TRUE(s.Save());  // nothing to do: no transaction at all
    EXPECT_EQ(s.GetStats().commits, after.commits);
    s.Close();
    ASSERT_TRUE(s.Open(dir.str()));
    EXPECT_EQ(s.GetInt("k0"), 100);
    EXPECT_FALSE(s.HasSetting("k2"));
    EXPECT_EQ(s.Count(), 4u);
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder dir;
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.str()));
        s.SetInt("Player.Hero", 3);
        s.Close();
    }
    fs::path db = dir.path / SettingsStore::kDefaultFileName;
    std::string garbage(8192, '\0');
    // Fills the file with a fixed pattern starting with the bytes 7 and 138, which does not match
    // the header of an SQLite file. Being repeatable, it can be compared with the moved file
    // later.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 131 + 7) & 0xff);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(db, std::ios::binary | std::ios::trunc).write(garbage.data(), std::streamsize(garbage.size()));

    LogCapture log;
    SettingsStore s;
    // Damage is not a failure to open: the call succeeds with an empty store and reports the loss
    // through one logged error.
    ASSERT_TRUE(s.Open(dir.str()));
    EXPECT_EQ(s.Count(), 0u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(db.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("not a readable database"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("moved it aside"), std::string::npos) << log.errors[0];

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);  // moved, not rewritten

    s.SetInt("Player.Hero", 4);
    s.Close();
    ASSERT_TRUE(s.Open(dir.str()));
    EXPECT_EQ(s.GetInt("Player.Hero"), 4);
    // Still the one error from before: the replacement file opens without complaint.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(SettingsStore, ConversionsDefaultsAndReplaceAll) {
    TempFolder dir;
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir.str()));
    EXPECT_EQ(s.GetInt("missing", 9), 9);
    EXPECT_TRUE(s.GetBool("missing", true));
    s.SetInt("n", 2);
    EXPECT_TRUE(s.GetBool("n"));
    EXPECT_EQ(s.GetFloat("n"), 2.0f);
    {
        LogCapture log;
        s.SetString("text", "abc");
        // The default is returned and an error is logged, unlike for a missing key, where the
        // default is the normal answer.
        EXPECT_EQ(s.GetInt("text", 5), 5);  // a text is no number
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(s.GetString("n", "def"), "def");
        s.SetFloat("nan", std::nanf(""));
        // NaN is refused outright, so the key does not come into existence.
        EXPECT_FALSE(s.HasSetting("nan"));
    }
    // Replaces the whole content: "n" and "text" are gone after reopening, though nobody removed
    // them.
    ASSERT_TRUE(s.ReplaceAll({{"a", SettingValue::Bool(true)}, {"b", SettingValue::Object("{}")}}));
    s.Close();
    ASSERT_TRUE(s.Open(dir.str()));
    EXPECT_EQ(s.GetAllKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.GetObject("b"), "{}");
}

TEST(SettingsStore, DumpAndImportKeepTypes) {
    TempFolder a, b;
    SettingsStore s;
    ASSERT_TRUE(s.Open(a.str()));
    s.SetBool("flag", false);
    s.SetInt("n", 12);
    s.SetFloat("f", 2.0f);
    s.SetString("t", "{not json");
    s.SetObject("o", "{\"x\":1.5,\"list\":[1,2]}");
    std::string dump = DumpSettingsJson(s, false);
    // The output carries the types: "2.0" marks a float where "12" is an int, an object is
    // embedded as JSON, and a string stays quoted even if it begins like an object.
    EXPECT_EQ(dump, "{\"f\":2.0,\"flag\":false,\"n\":12,\"o\":{\"x\":1.5,\"list\":[1,2]},\"t\":\"{not json\"}");

    SettingsStore t;
    ASSERT_TRUE(t.Open(b.str()));
    t.SetInt("old", 1);
    std::string error;
    // The top level must be an object, so an array is refused.
    EXPECT_FALSE(ImportSettingsJson(t, "[1]", error));
    EXPECT_TRUE(t.HasSetting("old"));  // a bad import changes nothing
    ASSERT_TRUE(ImportSettingsJson(t, DumpSettingsJson(s), error)) << error;
    t.Close();
    ASSERT_TRUE(t.Open(b.str()));
    // A successful import replaces the settings instead of merging into them.
    EXPECT_FALSE(t.HasSetting("old"));
    // The import used the default layout and this compares the compact one, so the layout must not
    // affect the values.
    EXPECT_EQ(DumpSettingsJson(t, false), dump);
    EXPECT_EQ(t.Find("f")->type, SettingType::Float);
    EXPECT_EQ(t.Find("o")->type, SettingType::Object);
    EXPECT_EQ(t.Find("t")->type, SettingType::String);
}

TEST(SettingsStore, PrivateKeysNeverLeaveTheMachine) {
    TempFolder a;
    SettingsStore s;
    ASSERT_TRUE(s.Open(a.str()));
    s.SetString("Device.FallbackId", "mine");
    s.SetInt("n", 1);
    // Keys starting with one of these prefixes are left out of a dump and protected during an
    // import.
    const PrivatePrefixes priv = {"Device."};
    std::string dump = DumpSettingsJson(s, false, priv);
    EXPECT_EQ(dump.find("Device."), std::string::npos) << dump;
    std::string error;
    ASSERT_TRUE(ImportSettingsJson(s, "{\"Device.FallbackId\": \"theirs\", \"m\": 2}", error, priv)) << error;
    EXPECT_EQ(s.GetString("Device.FallbackId", ""), "mine");  // kept, and not taken from the file
    // Ordinary keys follow the replace rule: n is not in the imported text and disappears, while m
    // is added.
    EXPECT_FALSE(s.HasSetting("n"));
    EXPECT_EQ(s.GetInt("m", 0), 2);
}

TEST(SettingsStore, DamagedOrForeignDatabasesAreMovedAside) {
    // A way to damage a closed database file, and a text that the logged error must contain.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    };
    // The first case keeps half the file plus 100 bytes, which is no whole number of pages, since
    // SQLite page sizes are powers of two from 512 up. The second is a valid database whose
    // settings table has other columns, so it can be told apart only by its layout.
    std::vector<Case> cases = {
        {"cut in half", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2 + 100); }, "settings.db"},
        {"another program's layout",
         [](const fs::path& db) {
             // The old file has to go first, or sqlite3_open would open it instead of creating a
             // new one.
             fs::remove(db);
             sqlite3* h = nullptr;
             sqlite3_open(db.string().c_str(), &h);
             sqlite3_exec(h, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
             sqlite3_close(h);
         },
         "unexpected layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::path db = dir.path / SettingsStore::kDefaultFileName;
        {
            SettingsStore s;
            ASSERT_TRUE(s.Open(dir.str()));
            // Forty values of 1500 characters make about 60,000 bytes, enough to span many pages,
            // so cutting the file removes real content.
            for (int i = 0; i < 40; ++i) s.SetString("k" + std::to_string(i), std::string(1500, char('a' + i % 26)));
            s.Close();
        }
        c.damage(db);
        // Measured after the damage and before Open, to recognise the moved file by its size.
        uintmax_t size = fs::file_size(db);
        LogCapture log;
        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.str()));
        EXPECT_EQ(s.Count(), 0u);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.reason), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("moved it aside"), std::string::npos) << log.errors[0];
        int moved = 0;
        // Counts files set aside at their full size and skips a write-ahead log moved along with
        // the database, so exactly one match is expected.
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
                e.path().filename().string().find("-wal") == std::string::npos && fs::file_size(e.path()) == size)
                ++moved;
        EXPECT_EQ(moved, 1);
    }
}
