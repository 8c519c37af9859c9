/*
 * Turns the settings store into one JSON object and reads such an object back. On the way out,
 * WriteAll walks the store and feeds a single rapidjson writer. On the way in, ImportSettingsJson
 * gathers typed entries in a list and hands them to ReplaceAll in one go, so a bad member stops
 * the import before the store is touched. Both directions filter keys through IsPrivate.
 */
#include "framework/settings/SettingsDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/Json.h"
#include "framework/json/JsonWriter.h"

namespace framework {

namespace {

// Plain prefix comparison: "id." matches "id.machine" but not "idle", whose first three characters
// are "idl". A key shorter than the prefix cannot match, and an empty prefix matches every key.
bool IsPrivate(std::string_view key, const PrivatePrefixes& prefixes) {
    for (const auto& p : prefixes)
        if (key.substr(0, p.size()) == p) return true;
    return false;
}

// A template because rapidjson's Writer and PrettyWriter share no virtual interface.
template <class Writer>
void WriteAll(const SettingsStore& store, Writer& w, const PrivatePrefixes& privateKeys) {
    w.StartObject();
    store.ForEach([&](const std::string& key, const SettingValue& v) {
        if (IsPrivate(key, privateKeys)) return;
        w.Key(key.data(), rapidjson::SizeType(key.size()), true);
        switch (v.type) {
            case SettingType::Bool:
                w.Bool(v.i != 0);
                break;
            case SettingType::Int:
                w.Int64(v.i);
                break;
            case SettingType::Float:
                json::WriteNumber(w, v.f);
                break;
            case SettingType::String:
                w.String(v.s.data(), rapidjson::SizeType(v.s.size()), true);
                break;
            case SettingType::Object: {
                // Embedded as a value when it is JSON; kept as text otherwise so nothing is lost.
                engine::json::Document doc;
                // Only an object or array is embedded. Text such as 5 also parses as JSON, but
                // written bare it would come back as an Int, so it goes out as a string.
                if (engine::json::Parse(v.s, doc) && (doc.IsObject() || doc.IsArray()))
                    doc.Accept(w);
                else
                    w.String(v.s.data(), rapidjson::SizeType(v.s.size()), true);
                break;
            }
        }
    });
    w.EndObject();
}

}  // namespace

std::string DumpSettingsJson(const SettingsStore& store, bool pretty, const PrivatePrefixes& privateKeys) {
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
        w.SetIndent(' ', 2);
        WriteAll(store, w, privateKeys);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        WriteAll(store, w, privateKeys);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool ImportSettingsJson(SettingsStore& store, std::string_view json, std::string& error,
                        const PrivatePrefixes& privateKeys) {
    engine::json::Document doc;
    if (!engine::json::Parse(std::string(json), doc, &error)) return false;
    if (!doc.IsObject()) {
        error = "a save is one JSON object of keys";
        return false;
    }
    // Filled completely before the store changes. If the file repeats a key, both entries land
    // here and the later one wins in ReplaceAll.
    std::vector<std::pair<std::string, SettingValue>> entries;
    for (auto& m : doc.GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (IsPrivate(key, privateKeys)) continue;
        const auto& v = m.value;
        // The integer test must come before the general number test, which integers pass too: 3
        // becomes Int, 3.0 becomes Float, and 9223372036854775808, one past the int64 range,
        // becomes Float.
        if (v.IsBool())
            entries.emplace_back(key, SettingValue::Bool(v.GetBool()));
        else if (v.IsInt64())
            entries.emplace_back(key, SettingValue::Int(v.GetInt64()));
        else if (v.IsNumber())
            entries.emplace_back(key, SettingValue::Float(v.GetDouble()));
        else if (v.IsString())
            entries.emplace_back(key, SettingValue::String(std::string(v.GetString(), v.GetStringLength())));
        else if (v.IsObject() || v.IsArray())
            entries.emplace_back(key, SettingValue::Object(engine::json::ToString(v)));
        else {
            // No SettingType stands for null, so one such member rejects the whole import.
            error = "key '" + key + "' has a null value";
            return false;
        }
    }
    // ReplaceAll empties the store first, so its private entries are copied into the list to
    // survive.
    store.ForEach([&](const std::string& key, const SettingValue& v) {
        if (IsPrivate(key, privateKeys)) entries.emplace_back(key, v);
    });
    // On failure here the values in memory are already the imported ones; only the write to the
    // file is outstanding.
    if (!store.ReplaceAll(entries)) {
        error = "the store could not be saved";
        return false;
    }
    return true;
}

}  // namespace framework
