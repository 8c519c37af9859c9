/*
 * Appends the process id to the name and creates nothing on disk.
 */
#include "tests/common/TempPath.h"

#include <unistd.h>

namespace marova::test {
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
}  // namespace marova::test
