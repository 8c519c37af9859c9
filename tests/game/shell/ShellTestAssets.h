#pragma once
// A private copy of the built asset folder for boot tests, so a test can break or remove a file
// without touching the build.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/common/TempPath.h"

namespace shelltest {

namespace fs = std::filesystem;

// Folders private to this test process (see TempPath), removed when it ends.
inline void RemoveAtExit(const fs::path& folder) {
    struct Folders {
        std::vector<fs::path> paths;
        ~Folders() {
            std::error_code ec;
            for (const fs::path& p : paths) fs::remove_all(p, ec);
        }
    };
    static Folders folders;
    folders.paths.push_back(folder);
}

inline fs::path MakeAssetCopy(const std::string& name) {
    fs::path root = marova::test::TempPath("marova-shell-" + name);
    fs::remove_all(root);
    RemoveAtExit(root);
    fs::copy(MAROVA_ASSET_DIR, root, fs::copy_options::recursive);
    return root;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace shelltest
