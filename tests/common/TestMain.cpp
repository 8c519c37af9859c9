#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Log lines of passing tests are noise; MAROVA_TEST_LOG=1 shows them.
    const char* show = std::getenv("MAROVA_TEST_LOG");
    engine::Log::SetEchoToStderr(show && *show == '1');
    return RUN_ALL_TESTS();
}
