#pragma once
// A save folder in which the given tiles are already opened (their records in the map progress
// store), for runs that should start with parts of the world revealed. Header-only and free of the
// test framework, so benchmarks use it too.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/json/JsonWriter.h"
#include "framework/settings/SettingsStore.h"

namespace marova::test {

inline bool WriteOpenedTiles(const std::filesystem::path& save, const std::vector<std::string>& guids) {
    rapidjson::StringBuffer buffer;
    framework::json::StringWriter w(buffer);
    w.StartObject();
    for (const std::string& g : guids) {
        w.Key(g.c_str());
        w.StartObject();
        w.Key("MapGuid");
        w.String(g.c_str());
        w.Key("unlocked");
        w.Bool(true);
        w.Key("progressDict");
        w.StartObject();
        w.EndObject();
        w.Key("unlockedPreHex");
        w.StartArray();
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    framework::SettingsStore store;
    if (!store.Open(save.string())) return false;
    store.SetObject("marova.hex.progress", std::string(buffer.GetString(), buffer.GetSize()));
    return store.Save();
}

}  // namespace marova::test
