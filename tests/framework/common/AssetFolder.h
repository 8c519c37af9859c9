/*
 * Owns a temporary directory for the lifetime of the object and removes the whole tree in the
 * destructor, so readers of Root() must be done by then.
 */
#pragma once
// A throw-away asset folder for framework tests: files are written under a fresh temporary root.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace framework::test {

class AssetFolder {
public:
    AssetFolder() {
        // The process id separates parallel test runs, and the counter separates folders within
        // one process.
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("marova_fw_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
    }
    ~AssetFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& assetPath, const std::string& text) const {
        // The path must be relative, as an absolute one would replace root_.
        auto file = root_ / assetPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

}  // namespace framework::test
