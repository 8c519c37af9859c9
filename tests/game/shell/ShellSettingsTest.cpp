#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "framework/loadqueue/LoadQueue.h"
#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/JsonRegister.h"
#include "game/shell/LanguageSettings.h"
#include "game/shell/SoundExtension.h"

using namespace Marova;

TEST(JsonRegister, RegistersOnceAndTheSecondCallIsSilent) {
    std::vector<std::string> lines;
    int h = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // The flag is static and may already be set in this process; clearing it makes the next call
    // the one that registers and logs its line.
    JsonRegister::registered = false;
    JsonRegister::Register();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_NE(JsonRegister::vector3Writer, nullptr);
    JsonRegister::Register();
    EXPECT_EQ(lines.size(), 1u);
    // The listener holds a reference to the local vector, so it is taken off once the lines have
    // been counted.
    engine::Log::RemoveListener(h);

    framework::json::JsonWriter w;
    w.StartArray();
    JsonRegister::vector3Writer(w.Stream(), {1.5f, -2, 0.1f});
    JsonRegister::quaternionWriter(w.Stream(), engine::Quaternion(1, 0, 0, 0));
    w.EndArray();
    // Floats are widened to double before writing, so 0.1f shows its exact stored value and -2
    // keeps a decimal point. The quaternion constructor takes w first, while the output puts w
    // last.
    EXPECT_EQ(w.GetString(), R"([{"x":1.5,"y":-2.0,"z":0.10000000149011612},{"x":0.0,"y":0.0,"z":0.0,"w":1.0}])");
}

TEST(SoundExtension, MuteStoresTheFlagAndSavesAtOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "marova-shell-mute";
    fs::remove_all(dir);
    framework::SettingsStore store;
    ASSERT_TRUE(store.Open(dir.string()));
    framework::LoadQueue queue;
    engine::NullAudioDevice device;
    // The loader hands back the same bytes for each path, so no sound files are needed.
    framework::SoundManager sound(queue, device, [](const std::string&, std::string& out, std::string&) {
        out = "clip";
        return true;
    });
    // No Vibration group is added, which the checks on a missing group rely on.
    sound.AddSoundGroup("Music", 1);
    sound.AddSoundGroup("Sound", 2);
    // Mute writes through this global pointer. It is set to null at the end because the store is
    // local to this test.
    GameEntry::Setting = &store;

    SoundExtension::Mute(sound, "Music", true);
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Music"));
    EXPECT_FALSE(SoundExtension::IsMuted(sound, "Sound"));
    // No pending changes means that Mute saved the store itself and left nothing for a later save.
    EXPECT_FALSE(store.HasPendingChanges());  // saved at once
    EXPECT_TRUE(store.GetBool("Setting.MusicMuted"));
    // A group the player lacks reads as muted and a toggle on it stores nothing.
    EXPECT_TRUE(SoundExtension::IsMuted(sound, "Vibration"));
    EXPECT_TRUE(SoundExtension::IsMuted(sound, ""));
    SoundExtension::Mute(sound, "Vibration", false);
    EXPECT_FALSE(store.HasSetting("Setting.VibrationMuted"));

    // Music is still muted here, yet playing returns a positive serial: muting silences a group
    // but does not refuse the request.
    EXPECT_GT(SoundExtension::PlayMusic(sound, "MainBGM", SoundExtension::TopPriority), 0);
    EXPECT_GT(SoundExtension::PlaySound(sound, "BtnClick"), 0);
    GameEntry::Setting = nullptr;
}

TEST(LanguageSettings, FollowsTheSystemLocale) {
    struct Case {
        const char* lang;
        framework::Language expected;
    } cases[] = {
        {"zh_CN.UTF-8", framework::Language::ChineseSimplified}, {"zh_TW", framework::Language::ChineseTraditional},
        {"zh", framework::Language::English},                    {"de_DE", framework::Language::English},
        {"en_US.UTF-8", framework::Language::English},           {"", framework::Language::English},
    };
    for (const Case& c : cases) {
        // The lookup takes the place of the environment and answers for LANG alone, so the
        // machine's own locale cannot change the result.
        auto info = engine::Platform::SystemLanguageFrom([&](const char* name) -> const char* {
            return std::string(name) == "LANG" ? c.lang : nullptr;
        });
        EXPECT_EQ(LanguageSettings::FromSystem(info), c.expected) << c.lang;
    }
    LanguageSettings::SetOverride(framework::Language::ChineseTraditional);
    EXPECT_EQ(LanguageSettings::Choose(), framework::Language::ChineseTraditional);
    // The override is static, so it is reset to keep later calls of Choose from returning
    // Traditional Chinese.
    LanguageSettings::SetOverride(framework::Language::Unspecified);
}
