#pragma once
// A private copy of the built asset folder for boot tests, so a test can break or remove a file
// without touching the build.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace shelltest {

namespace fs = std::filesystem;

inline fs::path MakeAssetCopy(const std::string& name) {
    fs::path root = fs::temp_directory_path() / ("marova-shell-" + name);
    fs::remove_all(root);
    fs::copy(MAROVA_ASSET_DIR, root, fs::copy_options::recursive);
    return root;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace shelltest
