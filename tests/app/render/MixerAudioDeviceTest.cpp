/*
 * Builds WAV files in memory and plays them through the mixer device, checking ids, lengths and
 * playing state after each call. The first test follows a short clip through load, play, pause,
 * stop and unload, with two channels sounding at once. The second uses clips large enough to
 * stream, where starting one ends the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "render/MixerAudioDevice.h"

namespace {
const bool g_dummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;  // ctest sets it; direct runs get it too

// A mono 16-bit PCM WAV of a quiet tone.
std::string Wav(float seconds, int rate = 22050) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::string s;
    auto u32 = [&](std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Two seconds give 44100 samples, 88200 data bytes and a size of
    // 88236.
    u32(36 + dataBytes);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    s += "data";
    u32(dataBytes);
    // A ramp from 0 to 1960 that repeats every 50 samples, which is 441 Hz at the default rate.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
    return s;
}
}  // namespace

TEST(MixerAudioDevice, PlaysStopsPausesAndRejectsBadBytes) {
    std::string err;
    auto device = render::MixerAudioDevice::Open(err);
    ASSERT_NE(device, nullptr) << err;
    EXPECT_EQ(render::MixerAudioDevice::Active(), device.get());

    engine::AudioClipId clip = device->LoadClip("tone.wav", Wav(2.0f), err);
    ASSERT_NE(clip, 0) << err;
    EXPECT_NEAR(device->ClipLength(clip), 2.0f, 0.01f);
    EXPECT_EQ(device->LoadClip("junk.mp3", "not a sound at all", err), 0);
    EXPECT_NE(err.find("junk.mp3"), std::string::npos);

    engine::AudioChannelId a = device->Play(clip, {});
    engine::AudioChannelId b = device->Play(clip, {true, 0.5f, 1.0f});
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Pause(a);
    device->PauseAll();
    device->ResumeAll();  // a stays paused on its own
    // A paused channel still counts as playing; it takes Stop or unloading its clip to end it.
    EXPECT_TRUE(device->IsPlaying(a));
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    device->Update(0.016f);
    EXPECT_TRUE(device->IsPlaying(b));
    device->UnloadClip(clip);
    EXPECT_FALSE(device->IsPlaying(b));
    // An unloaded clip id is dead, and playing it yields channel 0.
    EXPECT_EQ(device->Play(clip, {}), 0);
}

TEST(MixerAudioDevice, LongClipsStreamOneAtATime) {
    std::string err;
    auto device = render::MixerAudioDevice::Open(err);
    ASSERT_NE(device, nullptr) << err;
    // 13 seconds are 286650 samples, so 573300 data bytes plus the 44-byte header.
    const std::string music = Wav(13.0f);
    ASSERT_GE(music.size(), render::MixerAudioDevice::kStreamBytes);
    engine::AudioClipId first = device->LoadClip("a.wav", music, err);
    engine::AudioClipId second = device->LoadClip("b.wav", music, err);
    ASSERT_NE(first, 0) << err;
    ASSERT_NE(second, 0) << err;
    EXPECT_NEAR(device->ClipLength(first), 13.0f, 0.05f);
    engine::AudioChannelId a = device->Play(first, {true, 1, 0});
    EXPECT_TRUE(device->IsPlaying(a));
    engine::AudioChannelId b = device->Play(second, {true, 1, 2.0f});
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->SetVolume(b, 0.2f);
    device->Stop(b);
    EXPECT_FALSE(device->IsPlaying(b));
}
