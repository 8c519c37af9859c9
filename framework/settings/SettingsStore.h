#pragma once
// The settings store: typed values and JSON objects by key, kept in memory and written to one
// SQLite table on Save(), which upserts the changed keys and deletes the removed ones in one
// transaction (so a crash keeps either the old save or the new one, never a mix).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace framework {

enum class SettingType : int { Bool = 1, Int = 2, Float = 3, String = 4, Object = 5 };
const char* SettingTypeName(SettingType type);

struct SettingValue {
    SettingType type = SettingType::String;
    std::int64_t i = 0;  // Bool (0/1) and Int
    double f = 0;        // Float
    std::string s;       // String and Object (JSON text)

    static SettingValue Bool(bool v) { return {SettingType::Bool, v ? 1 : 0, 0, {}}; }
    static SettingValue Int(std::int64_t v) { return {SettingType::Int, v, 0, {}}; }
    static SettingValue Float(double v) { return {SettingType::Float, 0, v, {}}; }
    static SettingValue String(std::string v) { return {SettingType::String, 0, 0, std::move(v)}; }
    static SettingValue Object(std::string json) { return {SettingType::Object, 0, 0, std::move(json)}; }
    bool operator==(const SettingValue& o) const;
};

class SettingsStore {
public:
    static constexpr const char* kDefaultFileName = "settings.db";

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating the folder and file when needed) and reads every key. A file that cannot be
    // opened, is not a database or fails the integrity check is moved aside as
    // "<name>.corrupt-<unix time>" with one error line, and a fresh store starts. False only when
    // even a fresh store cannot be made (the values then live in memory only).
    bool Open(const std::string& folder, const std::string& fileName = kDefaultFileName);
    // Saves, then closes. The values stay readable in memory.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // One transaction with every change since the last save. True when there was nothing to do.
    bool Save();
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty() || !removed_.empty(); }

    bool HasSetting(std::string_view key) const;
    bool RemoveSetting(std::string_view key);
    void RemoveAllSettings();
    size_t Count() const { return values_.size(); }

    // Numbers convert between bool, int and float; a text or object under the key answers the
    // default (with an error line naming the key).
    bool GetBool(std::string_view key, bool def = false) const;
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, const std::string& def = {}) const;
    void SetBool(std::string_view key, bool v);
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string v);

    // Objects are JSON text; the helpers below plug a record's writer and reader in.
    std::string GetObject(std::string_view key, const std::string& def = {}) const;
    void SetObject(std::string_view key, std::string json);
    template <class T, class ToJson>
    void SetObject(std::string_view key, const T& value, ToJson&& toJson) {
        SetObject(key, std::string(toJson(value)));
    }
    // fromJson(const std::string&, T&) -> bool. False when the key is missing or the reader fails
    // (value then as the reader left it).
    template <class T, class FromJson>
    bool GetObject(std::string_view key, T& out, FromJson&& fromJson) const {
        const SettingValue* v = Find(key);
        if (!v || (v->type != SettingType::Object && v->type != SettingType::String)) return false;
        return fromJson(v->s, out);
    }

    const SettingValue* Find(std::string_view key) const;
    void Set(std::string_view key, SettingValue value);
    // Sorted by key.
    std::vector<std::string> GetAllKeys() const;
    void ForEach(const std::function<void(const std::string& key, const SettingValue& value)>& fn) const;
    // Replaces everything (import of a save) and saves it in one transaction.
    bool ReplaceAll(const std::vector<std::pair<std::string, SettingValue>>& entries);

    // Written rows and commits so far (tests, benchmarks).
    struct Stats {
        std::int64_t commits = 0;
        std::int64_t rowsWritten = 0;
        std::int64_t rowsDeleted = 0;
    };
    const Stats& GetStats() const { return stats_; }

private:
    bool OpenFile(std::string& reason);
    bool LoadAll(std::string& reason);
    void CloseDb();
    bool MoveAside(const std::string& reason);
    bool Exec(const char* sql);
    bool WriteChanges();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    std::map<std::string, SettingValue, std::less<>> values_;
    std::unordered_set<std::string> dirty_;
    std::unordered_set<std::string> removed_;
    bool clearAll_ = false;
    bool lastOpenBusy_ = false;  // the last open failed because another process holds the file
    Stats stats_;
};

}  // namespace framework
