#include "app/runner/SaveTool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "framework/settings/SettingsDump.h"
#include "framework/settings/SettingsStore.h"

namespace marova::app {
namespace {
// The machine's own identifiers stay out of exported saves (the device id is never shown).
const framework::PrivatePrefixes kPrivateKeys = {"Device."};
}  // namespace

int DumpSave(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        engine::Log::Error("--dump-save: " + dir + " is not a save folder");
        return 1;
    }
    framework::SettingsStore store;
    if (!store.Open(dir)) {
        engine::Log::Error("--dump-save: cannot open the settings store in " + dir);
        return 1;
    }
    std::string text = framework::DumpSettingsJson(store, true, kPrivateKeys);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    store.Close();
    return 0;
}

int ImportSave(const std::string& file, const std::string& dir) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("--import-save: cannot read " + file);
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    framework::SettingsStore store;
    if (!store.Open(dir)) {
        engine::Log::Error("--import-save: cannot open the settings store in " + dir);
        return 1;
    }
    std::string err;
    if (!framework::ImportSettingsJson(store, ss.str(), err, kPrivateKeys)) {
        // The store keeps what it had: nothing is replaced by a save that could not be read.
        engine::Log::Error("--import-save: " + file + ": " + err);
        return 1;
    }
    store.Close();
    return 0;
}

}  // namespace marova::app
