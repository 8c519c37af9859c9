#pragma once
// A path under the system's temporary folder that is private to this test process, so test programs
// running side by side (several ctest jobs, several checkouts) never share a folder.
#include <filesystem>
#include <string>

namespace marova::test {
std::filesystem::path TempPath(const std::string& name);
}
