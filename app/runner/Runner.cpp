#include "app/runner/Runner.h"

#include <cstdio>

namespace marova::app {
int RunMain(int argc, char** argv) {
    std::fprintf(stderr, "marova: not wired yet\n");
    return 0;
}
}  // namespace marova::app
