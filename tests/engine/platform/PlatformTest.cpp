/*
 * Checks hashing, language detection, device identifiers and file reading against fixed results.
 * Language variables come from a map and the machine id from a temporary file, so those tests
 * don't depend on the settings of the host. The device test runs in two halves that share one
 * path: first with the file present, then with it removed so that the store has to supply the id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/Sha256.h"

using namespace engine;

// The inputs cover a short message, an empty one that consists of padding alone, and 1000 bytes,
// which fill 15 blocks of 64 and leave 40 bytes for the last.
TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::ToHex(Sha256::Hash(std::string(1000, 'a'))),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    // The four-byte key is shorter than a block, so HMAC pads it with zeros and doesn't hash it
    // first.
    EXPECT_EQ(Sha256::ToHex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Platform, LanguageTagsMapToScripts) {
    using K = SystemLanguageKind;
    // A script in the tag outranks the region: zh_HK alone is traditional, but zh_Hans_HK is
    // simplified. An encoding after the dot has no effect.
    const std::pair<const char*, K> cases[] = {
        {"zh_CN.UTF-8", K::ChineseSimplified},
        {"zh_SG", K::ChineseSimplified},
        {"zh-Hans", K::ChineseSimplified},
        {"zh_Hans_HK", K::ChineseSimplified},
        {"zh_TW.UTF-8", K::ChineseTraditional},
        {"zh_HK", K::ChineseTraditional},
        {"zh_MO", K::ChineseTraditional},
        {"zh-Hant", K::ChineseTraditional},
        {"zh_Hant_CN", K::ChineseTraditional},
        {"zh", K::ChineseUnspecified},
        {"zh.UTF-8", K::ChineseUnspecified},
        {"en_US.UTF-8", K::English},
        {"en", K::English},
        {"fr_FR", K::Other},
        {"C", K::Other},
        {"", K::Other},
    };
    for (const auto& [tag, kind] : cases) EXPECT_EQ(Platform::ClassifyLanguageTag(tag), kind) << tag;
}

TEST(Platform, LanguageVariablesInOrderOfPrecedence) {
    std::map<std::string, std::string> env;
    // Returns null for an unset variable, as getenv does, which keeps unset apart from set but
    // empty.
    auto get = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Platform::SystemLanguageFrom(get).tag, "");
    env["LANG"] = "en_US.UTF-8";
    env["LC_MESSAGES"] = "zh_TW.UTF-8";
    EXPECT_EQ(Platform::SystemLanguageFrom(get).kind, SystemLanguageKind::ChineseTraditional);
    env["LC_ALL"] = "";  // set but empty: skipped
    // LANGUAGE holds a list separated by colons. It wins over LC_MESSAGES, and only its first
    // entry becomes the tag.
    env["LANGUAGE"] = "zh_CN:en_US";
    auto info = Platform::SystemLanguageFrom(get);
    EXPECT_EQ(info.kind, SystemLanguageKind::ChineseSimplified);
    EXPECT_EQ(info.tag, "zh_CN");
}

TEST(Platform, DeviceIdentifierIsStableAndKeyed) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs in parallel from sharing the file.
    fs::path machineId = fs::temp_directory_path() / ("marova-machine-id-" + std::to_string(getpid()));
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(machineId) << "0123456789abcdef0123456789abcdef\n";
    DeviceIdStore none;
    std::string a = Platform::DeviceIdentifier("key-one", none, machineId.string());
    // 64 hex digits are 32 bytes, the size of a SHA-256 digest.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a, Platform::DeviceIdentifier("key-one", none, machineId.string()));
    EXPECT_NE(a, Platform::DeviceIdentifier("key-two", none, machineId.string()));
    EXPECT_EQ(a.find("0123456789abcdef"), std::string::npos);
    // From here on the same path names a missing file.
    fs::remove(machineId);

    // No machine id: one random id is kept in the store and reused.
    std::string kept;
    int sets = 0;
    DeviceIdStore store{[&] { return kept; },
                        [&](const std::string& v) {
                            kept = v;
                            ++sets;
                        }};
    std::string b = Platform::DeviceIdentifier("key-one", store, machineId.string());
    EXPECT_EQ(b, Platform::DeviceIdentifier("key-one", store, machineId.string()));
    EXPECT_NE(b, Platform::DeviceIdentifier("key-two", store, machineId.string()));
    // Three calls but one write: the first finds the store empty and fills it, and the other two
    // read what was kept. The key changes the result, not the stored id.
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(kept.empty());
}

TEST(Platform, PackagedFilesAndName) {
    // Starts with old text to show that a failed read clears the output.
    std::string out = "old";
    EXPECT_FALSE(Platform::ReadPackagedFile("/nonexistent/marova/file", out));
    EXPECT_TRUE(out.empty());
    // Linux lets a folder be opened for reading, so a successful open alone would not prove that
    // this is a file.
    EXPECT_FALSE(Platform::ReadPackagedFile("/", out));  // a folder is no file
    EXPECT_STREQ(Platform::PlatformName(), "Linux");
}
