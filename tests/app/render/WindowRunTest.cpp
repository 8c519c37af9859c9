#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/common/TempPath.h"

// The game in window mode on the offscreen driver: it draws each frame and keeps the last one.
TEST(WindowRun, ScreenshotOfTheLastFrame) {
    namespace fs = std::filesystem;
    fs::path dir = marova::test::TempPath("marova-window-run-test");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "last.png";
    // The GL driver's own allocations outlive the process; leak checks are for our code.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(MAROVA_BINARY_DIR) +
                      "/bin/marova --frames 3 --size 160x90 --save-dir " + (dir / "save").string() + " --screenshot " +
                      shot.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    stbi_image_free(px);
}
