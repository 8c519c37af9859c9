/*
 * Drives a SoundManager against a counting device and reads the outcome from callbacks, channels
 * and play counts. PlaySound only hands out a serial id and queues the clip; the load, the choice
 * of an agent and the callbacks come with a later queue.Tick(), so checks on a sound follow a
 * tick. The last test lets a world's frames do that work instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/World.h"
#include "framework/sound/SoundManager.h"

using namespace framework;

namespace {

// The initializer of sound names queue and device, so both must be declared before it. The
// callbacks capture this, so a Player must stay where it was built.
struct Player {
    LoadQueue queue;
    engine::NullAudioDevice device;
    // Takes the place of file reading: a path containing "missing" fails with a message, and other
    // paths yield the same bytes.
    SoundManager sound{queue, device, [](const std::string& path, std::string& out, std::string& err) {
                           if (path.find("missing") != std::string::npos) {
                               err = "cannot read file '" + path + "'";
                               return false;
                           }
                           out = "clip bytes";
                           return true;
                       }};
    std::vector<int> played, failed;
    std::vector<std::string> errors;
    Player() {
        // The number is how many sounds a group can hold at once, so a second Music sound has to
        // displace the first or fail.
        sound.AddSoundGroup("Music", 1);
        sound.AddSoundGroup("Sound", 2, true);
        sound.SetPlaySoundSuccessCallback([this](int id, const std::string&, float, void*) { played.push_back(id); });
        sound.SetPlaySoundFailureCallback([this](int id, const std::string&, const std::string& e, void*) {
            failed.push_back(id);
            errors.push_back(e);
        });
    }
    // A missing channel answers -1, so that a lost channel cannot be mistaken for a muted one at
    // 0.
    float VolumeOf(int serialId) {
        // Serial ids and channels both count from 1 in this fixture's order of plays.
        const auto* ch = device.FindChannel(serialId);
        return ch ? ch->options.volume : -1.0f;
    }
};

}  // namespace

TEST(SoundManager, MutedGroupPlaysSilentlyAndOtherGroupsAreUntouched) {
    Player p;
    ASSERT_TRUE(p.sound.SetSoundGroupMute("Music", true));
    PlaySoundParams loop;
    loop.loop = true;
    int music = p.sound.PlaySound("Music/MainBGM.mp3", "Music", 999, loop);
    int click = p.sound.PlaySound("Sound/BtnClick.mp3", "Sound");
    EXPECT_EQ(click, music + 1);
    EXPECT_TRUE(p.sound.IsLoadingSound(music));
    EXPECT_EQ(p.device.PlayCount(), 0);  // not before a later frame
    p.queue.Tick();
    EXPECT_FALSE(p.sound.IsLoadingSound(music));
    // A muted sound still counts as a successful play, and the callbacks follow the order of the
    // requests.
    EXPECT_EQ(p.played, (std::vector<int>{music, click}));
    EXPECT_EQ(p.VolumeOf(1), 0.0f);  // music: silent
    EXPECT_EQ(p.VolumeOf(2), 1.0f);  // sound effect: audible
    EXPECT_EQ(p.device.AudibleChannelCount(), 1);

    p.sound.SetSoundGroupMute("Music", false);
    EXPECT_EQ(p.VolumeOf(1), 1.0f);  // the loop carries on, now heard
    p.sound.SetSoundGroupMute("Sound", true);
    EXPECT_EQ(p.VolumeOf(1), 1.0f);
    EXPECT_EQ(p.VolumeOf(2), 0.0f);
    // An unknown group reads as muted, yet an attempt to mute it reports false.
    EXPECT_TRUE(p.sound.IsSoundGroupMuted("Nope"));
    EXPECT_FALSE(p.sound.SetSoundGroupMute("Nope", true));

    p.sound.Update(0.1f);  // the one-shot (length unknown) ends, the loop does not
    EXPECT_TRUE(p.sound.IsPlayingSound(music));
    EXPECT_FALSE(p.sound.IsPlayingSound(click));
}

TEST(SoundManager, PriorityStopAndFailures) {
    Player p;
    // Music has one agent, so priority decides: 5 takes it from 1, and then 2 is refused against
    // 5.
    int low = p.sound.PlaySound("Music/A.mp3", "Music", 1, {.loop = true});
    p.queue.Tick();
    int high = p.sound.PlaySound("Music/B.mp3", "Music", 5, {.loop = true});
    p.queue.Tick();
    EXPECT_FALSE(p.sound.IsPlayingSound(low));  // replaced
    EXPECT_TRUE(p.sound.IsPlayingSound(high));
    int lower = p.sound.PlaySound("Music/C.mp3", "Music", 2);
    p.queue.Tick();
    EXPECT_EQ(p.failed, std::vector<int>{lower});
    EXPECT_TRUE(p.sound.IsPlayingSound(high));

    // The "Sound" group keeps sounds of equal priority: a third one finds no agent.
    PlaySoundParams loop;
    loop.loop = true;
    p.sound.PlaySound("Sound/x.mp3", "Sound", 0, loop);
    p.sound.PlaySound("Sound/y.mp3", "Sound", 0, loop);
    int third = p.sound.PlaySound("Sound/z.mp3", "Sound", 0, loop);
    p.queue.Tick();
    EXPECT_EQ(p.failed.back(), third);
    EXPECT_EQ(p.sound.PlayingSoundCount("Sound"), 2);

    // Stopped while loading: never plays, no callback.
    int cancelled = p.sound.PlaySound("Sound/w.mp3", "Sound", 9);
    EXPECT_TRUE(p.sound.StopSound(cancelled));
    // Both counts are taken after the stop, so a difference could only come from the tick.
    int plays = p.device.PlayCount();
    size_t reports = p.played.size() + p.failed.size();
    p.queue.Tick();
    EXPECT_EQ(p.device.PlayCount(), plays);
    EXPECT_EQ(p.played.size() + p.failed.size(), reports);

    EXPECT_TRUE(p.sound.PauseSound(high));
    // Three loops hold channels here (B, x and y), so pausing B leaves two audible.
    EXPECT_EQ(p.device.AudibleChannelCount(), 2);
    EXPECT_TRUE(p.sound.ResumeSound(high));
    EXPECT_TRUE(p.sound.StopSound(high));
    EXPECT_FALSE(p.sound.StopSound(high));
    p.sound.StopAllLoadedSounds();
    EXPECT_EQ(p.device.ActiveChannelCount(), 0);

    p.sound.PlaySound("Sound/missing.mp3", "Sound");
    p.sound.PlaySound("Sound/x.mp3", "NoGroup");
    p.queue.Tick();
    // Guards the index below: with fewer than two errors, the unsigned size() - 2 would wrap
    // around.
    ASSERT_GE(p.errors.size(), 2u);
    EXPECT_NE(p.errors[p.errors.size() - 2].find("cannot read file"), std::string::npos);
    EXPECT_NE(p.errors.back().find("does not exist"), std::string::npos);
    // A, B, C, x, y and z make six; refused clips are still decoded, while the cancelled w, the
    // unreadable file and the second request for x add nothing.
    EXPECT_EQ(p.device.LoadCount(), 6);  // each clip decoded once
}

TEST(SoundManager, InstalledPlayerRunsWithTheWorld) {
    engine::World world;
    auto& sound = InstallSound(world, nullptr, [](const std::string&, std::string& out, std::string&) {
        out = "x";
        return true;
    });
    // A second install on the same world returns the existing player. The clip still loads below,
    // so the empty loader has not replaced the first one.
    EXPECT_EQ(&sound, &InstallSound(world, nullptr, {}));
    sound.AddSoundGroup("Sound", 1);
    int id = sound.PlaySound("Sound/a.mp3", "Sound");
    world.Frame(1 / 60.0f);  // asked before frame 0: still loading during it
    EXPECT_TRUE(sound.IsLoadingSound(id));
    world.Frame(1 / 60.0f);
    // InstallSound was given a null device and chose one itself; the cast counts on that being a
    // NullAudioDevice.
    auto& device = static_cast<engine::NullAudioDevice&>(sound.Device());
    EXPECT_EQ(device.PlayCountOf("Sound/a.mp3"), 1);
    EXPECT_TRUE(sound.IsPlayingSound(id));
    world.Frame(1 / 60.0f);  // a one-shot of unknown length is over after a frame
    EXPECT_FALSE(sound.IsPlayingSound(id));
}
