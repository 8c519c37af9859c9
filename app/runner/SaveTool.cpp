#include "app/runner/SaveTool.h"

#include <cstdio>

namespace marova::app {
int DumpSave(const std::string& dir) {
    std::fprintf(stderr, "marova: the settings store is not built yet\n");
    return 1;
}
int ImportSave(const std::string& file, const std::string& dir) {
    std::fprintf(stderr, "marova: the settings store is not built yet\n");
    return 1;
}
}  // namespace marova::app
