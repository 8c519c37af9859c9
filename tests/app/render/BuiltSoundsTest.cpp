// Every synthesized sound of the build's asset folder decodes through the mixer: sound effects short,
// the music loops several seconds long.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/MixerAudioDevice.h"

namespace fs = std::filesystem;

namespace {
const bool g_dummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

TEST(BuiltSounds, EveryMp3DecodesWithAFittingLength) {
    std::string err;
    auto device = render::MixerAudioDevice::Open(err);
    ASSERT_NE(device, nullptr) << err;
    const fs::path root = fs::path(MAROVA_ASSET_DIR) / "Assets/Main/Sounds";
    int count = 0;
    for (const char* group : {"Sound", "Music"}) {
        if (!fs::is_directory(root / group)) continue;  // a machine without sox or lame builds none
        for (auto& e : fs::directory_iterator(root / group)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            engine::AudioClipId clip = device->LoadClip(e.path().filename().string(), bytes.str(), err);
            ASSERT_NE(clip, 0) << e.path() << ": " << err;
            float length = device->ClipLength(clip);
            if (std::string(group) == "Sound") {
                EXPECT_GT(length, 0.02f) << e.path();
                EXPECT_LT(length, 2.0f) << e.path();
            } else {
                EXPECT_GT(length, 4.0f) << e.path();
                EXPECT_LT(length, 30.0f) << e.path();
            }
            device->UnloadClip(clip);
            ++count;
        }
    }
    std::printf("%d sounds decoded\n", count);
}
}  // namespace
