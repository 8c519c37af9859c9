/*
 * Keeps typed settings in a map and mirrors them to an SQLite table. Reads are answered from
 * values_ alone; Set and the remove methods change values_ at once and note the difference in
 * dirty_, removed_ and clearAll_, which Save replays as SQL. Open has to come before Save can
 * write, and it fills values_ from the file, moving a damaged file aside and trying once more with
 * a new one. When no database can be used, db_ stays null and the store goes on working in memory.
 */
#include "framework/settings/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace framework {

namespace fs = std::filesystem;
using engine::Log;

namespace {

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Why a file could not be used, and whether that makes it unusable (rather than busy).
struct OpenFailure {
    std::string reason;
    bool unusable = true;
};

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY. Without the mask such variants would count as damage and the file
// would be moved aside.
bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite calls this on each commit with the pointer registered in OpenFile. A nonzero result would
// turn the commit into a rollback.
int CountCommit(void* stats) {
    ++static_cast<SettingsStore::Stats*>(stats)->commits;
    return 0;  // let the commit go ahead
}

}  // namespace

const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
        case SettingType::Object:
            return "object";
    }
    // Reached only for a number cast to SettingType that is none of its enumerators.
    return "unknown";
}

// Types must match first, so Bool 1 and Int 1 differ. Set relies on this to rewrite a key whose
// type changes while its number stays the same.
bool SettingValue::operator==(const SettingValue& o) const {
    if (type != o.type) return false;
    switch (type) {
        case SettingType::Bool:
        case SettingType::Int:
            return i == o.i;
        case SettingType::Float:
            return f == o.f;
        case SettingType::String:
        case SettingType::Object:
            return s == o.s;
    }
    return false;
}

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

// Opens, checks and prepares the database. On failure, reason is a phrase that continues a message
// after the file's path ("fails the integrity check ..."), and lastOpenBusy_ tells Open whether
// the file is merely in use. Handles may be left half set up, so the caller has to run CloseDb
// after a failure.
bool SettingsStore::OpenFile(std::string& reason) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and it carries the detailed
        // message; it is null only when there was no memory for one.
        reason = std::string("cannot be opened (") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + ")";
        lastOpenBusy_ = IsBusy(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to a second for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 1000);

    sqlite3_stmt* check = nullptr;
    // Opening does not read the file's content, so a file that is no database is first noticed
    // here, as an error from prepare or step. A damaged one answers with a row other than "ok".
    // The check runs before anything is written to the file.
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const char* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!result || std::string_view(result) != "ok") {
                reason = std::string("fails the integrity check (") + (result ? result : "no answer") + ")";
                sqlite3_finalize(check);
                lastOpenBusy_ = false;
                return false;
            }
            // A row is reported as SQLITE_ROW, not SQLITE_OK, so a good answer is mapped to OK for
            // the test below.
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        reason = std::string("is not a readable database (") + sqlite3_errmsg(db_) + ")";
        lastOpenBusy_ = IsBusy(rc);
        sqlite3_finalize(check);
        return false;
    }
    sqlite3_finalize(check);

    // WAL + NORMAL: a commit is one append to the log without waiting for the disk, and a crash
    // loses at most the last commits, never tears one.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
        !Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
        reason = std::string("cannot be set up (") + sqlite3_errmsg(db_) + ")";
        // Exec returns only a bool, so the code is fetched from the connection.
        lastOpenBusy_ = IsBusy(sqlite3_extended_errcode(db_));
        return false;
    }
    // Same order as stmts below; the two arrays are matched by index.
    const char* sql[] = {
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "DELETE FROM settings WHERE key = ?1",
        "DELETE FROM settings",
    };
    sqlite3_stmt** stmts[] = {&upsert_, &delete_, &deleteAll_};
    for (int i = 0; i < 3; ++i) {
        // Preparing checks table and column names, so this has to follow CREATE TABLE. It also
        // catches an existing settings table with other columns, which CREATE TABLE IF NOT EXISTS
        // leaves as it is.
        if (sqlite3_prepare_v3(db_, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr) != SQLITE_OK) {
            reason = std::string("has an unexpected layout (") + sqlite3_errmsg(db_) + ")";
            lastOpenBusy_ = false;
            return false;
        }
    }
    // Installed last, so the commit that creates the table is not counted.
    sqlite3_commit_hook(db_, &CountCommit, &stats_);
    return true;
}

// Copies the rows into values_ without marking them dirty, as they already match the file. A row
// whose stored kind does not fit its type is logged and skipped; only a failing query makes the
// whole load fail, and Open then clears what was read so far.
bool SettingsStore::LoadAll(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
        reason = std::string("has an unexpected layout (") + sqlite3_errmsg(db_) + ")";
        lastOpenBusy_ = false;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key = keyText ? keyText : "";
        int type = sqlite3_column_int(select, 1);
        int stored = sqlite3_column_type(select, 2);
        SettingValue v;
        bool ok = true;
        switch (SettingType(type)) {
            case SettingType::Bool:
            case SettingType::Int:
                ok = stored == SQLITE_INTEGER;
                v = SettingValue{SettingType(type), sqlite3_column_int64(select, 2), 0, {}};
                break;
            case SettingType::Float:
                // A whole number stored as an integer is accepted for a Float and converted.
                ok = stored == SQLITE_FLOAT || stored == SQLITE_INTEGER;
                v = SettingValue::Float(sqlite3_column_double(select, 2));
                break;
            case SettingType::String:
            case SettingType::Object: {
                ok = stored == SQLITE_TEXT;
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                // The byte count is asked for after the text, so it is the length of the UTF-8
                // form, and text with embedded zero bytes is kept whole.
                v = SettingValue{SettingType(type), 0, 0,
                                 text ? std::string(text, size_t(sqlite3_column_bytes(select, 2))) : std::string()};
                break;
            }
            default:
                ok = false;
        }
        if (!ok) {
            // Left untouched in the file: a later write of this key replaces it, nothing else does.
            Log::Error("Settings store: key " + Quoted(key) + " in " + Quoted(path_) +
                       " has an unreadable value (type " + std::to_string(type) + ", stored as " +
                       std::to_string(stored) + "); it is ignored");
            continue;
        }
        values_[key] = std::move(v);
    }
    // The loop ends on any code but a row; only SQLITE_DONE means that all rows were seen.
    if (rc != SQLITE_DONE) {
        reason = std::string("cannot be read (") + sqlite3_errmsg(db_) + ")";
        lastOpenBusy_ = IsBusy(rc);
        sqlite3_finalize(select);
        return false;
    }
    sqlite3_finalize(select);
    return true;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has any.
// Finalizing null does nothing, so this also cleans up after an OpenFile that stopped halfway, and
// may be called twice.
void SettingsStore::CloseDb() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Renames the file to make room for a new one; true means the path is free. Call it only after
// CloseDb, so that this store no longer has the file open. With no file at the path there is
// nothing to move, and a second attempt would meet the same problem, so it answers false.
bool SettingsStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        Log::Error("Settings store: " + Quoted(path_) + " " + reason + "; the settings live in memory only");
        return false;
    }
    std::string base = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string target = base;
    // The time has a resolution of one second, so a second file moved within it gets "-1", the
    // next "-2", and no earlier copy is overwritten.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("Settings store: " + Quoted(path_) + " " + reason + " and cannot be moved aside (" + ec.message() +
                   "); the settings live in memory only");
        return false;
    }
    // The log files belong to the moved file; left here they would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path_ + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    Log::Error("Settings store: " + Quoted(path_) + " " + reason + "; moved it aside to " + Quoted(target) +
               " and started a fresh store");
    return true;
}

// Close comes first so that pending changes reach the previous database before the maps are
// cleared. Values set while no database was open are dropped here, not carried into the new one.
bool SettingsStore::Open(const std::string& folder, const std::string& fileName) {
    Close();
    values_.clear();
    dirty_.clear();
    removed_.clear();
    clearAll_ = false;
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    // Set before the folder error is checked, so Path() names the intended file even when opening
    // fails. An empty folder leaves the path relative to the working directory.
    path_ = (fs::path(folder) / fileName).string();
    if (ec) {
        Log::Error("Settings store: cannot create the folder " + Quoted(folder) + " (" + ec.message() +
                   "); the settings live in memory only");
        return false;
    }

    std::string reason;
    lastOpenBusy_ = false;
    if (OpenFile(reason) && LoadAll(reason)) return true;
    // The handles must be released before the file can be moved, and rows read before the failure
    // must not mix with a fresh store.
    CloseDb();
    values_.clear();
    if (lastOpenBusy_) {
        // In use by another process: not damaged, so never moved or replaced.
        Log::Error("Settings store: " + Quoted(path_) + " " + reason + "; the settings live in memory only");
        return false;
    }
    if (!MoveAside(reason)) return false;
    if (OpenFile(reason) && LoadAll(reason)) return true;
    CloseDb();
    values_.clear();
    Log::Error("Settings store: a fresh store at " + Quoted(path_) + " " + reason +
               "; the settings live in memory only");
    return false;
}

// Without a database this does nothing, so it can be repeated, and the destructor can call it at
// any time. The database is closed even if the save fails.
void SettingsStore::Close() {
    if (!db_) return;
    Save();
    CloseDb();
}

// Runs inside the transaction opened by Save and leaves the change sets alone, so a failed attempt
// can be repeated in full. The order matters: the delete-all must precede the upserts, or it would
// wipe the rows just written. After RemoveAllSettings and a Set of "a", the table ends up with "a"
// alone.
bool SettingsStore::WriteChanges() {
    if (clearAll_) {
        if (sqlite3_step(deleteAll_) != SQLITE_DONE) return false;
        stats_.rowsDeleted += sqlite3_changes(db_);
        sqlite3_reset(deleteAll_);
    }
    for (const std::string& key : removed_) {
        // SQLITE_STATIC makes SQLite use the key's own buffer without a copy. That holds because
        // removed_ does not change during the loop and the binding is cleared before the next key.
        sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(delete_);
        // Reset before rc is examined, so the statement is ready for reuse whether or not the step
        // succeeded.
        sqlite3_reset(delete_);
        sqlite3_clear_bindings(delete_);
        if (rc != SQLITE_DONE) return false;
        // Counts rows really deleted: a key that was set and removed between two saves has no row
        // and adds 0.
        stats_.rowsDeleted += sqlite3_changes(db_);
    }
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) continue;
        const SettingValue& v = it->second;
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, int(v.type));
        switch (v.type) {
            case SettingType::Bool:
            case SettingType::Int:
                // Bound as an integer, the storage kind LoadAll demands for Bool and Int.
                sqlite3_bind_int64(upsert_, 3, v.i);
                break;
            case SettingType::Float:
                sqlite3_bind_double(upsert_, 3, v.f);
                break;
            case SettingType::String:
            case SettingType::Object:
                sqlite3_bind_text(upsert_, 3, v.s.data(), int(v.s.size()), SQLITE_STATIC);
                break;
        }
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) return false;
        ++stats_.rowsWritten;
    }
    return true;
}

bool SettingsStore::Save() {
    if (!HasPendingChanges()) return true;
    if (!db_) {
        Log::Error("Settings store: not open; " + std::to_string(dirty_.size() + removed_.size()) +
                   " changes are kept in memory only");
        return false;
    }
    Stats before = stats_;
    // IMMEDIATE takes the write lock at once, so a conflict with another writer shows up before
    // any row is touched.
    if (!Exec("BEGIN IMMEDIATE")) {
        Log::Error("Settings store: saving to " + Quoted(path_) + " cannot start (" + sqlite3_errmsg(db_) +
                   "); the changes are kept for the next save");
        return false;
    }
    if (!WriteChanges() || !Exec("COMMIT")) {
        // Copied before the rollback, which would replace the connection's error message.
        std::string why = sqlite3_errmsg(db_);
        Exec("ROLLBACK");
        // The row counters were raised as the statements ran, so they go back along with the rows.
        stats_.rowsWritten = before.rowsWritten;
        stats_.rowsDeleted = before.rowsDeleted;
        Log::Error("Settings store: saving to " + Quoted(path_) + " failed (" + why +
                   "); the changes are kept for the next save");
        return false;
    }
    // Cleared only after the commit succeeded; until then these sets are the sole record of what
    // the file lacks.
    dirty_.clear();
    removed_.clear();
    clearAll_ = false;
    return true;
}

// The map's transparent comparison looks up a string_view without building a string. The pointer
// stays valid until the key is removed or the store is cleared or reopened; a Set on the same key
// changes the value it points to.
const SettingValue* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::HasSetting(std::string_view key) const {
    return Find(key) != nullptr;
}

bool SettingsStore::RemoveSetting(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    std::string k(key);
    // A key is never in both dirty_ and removed_: this drops the pending write, and Set drops the
    // pending delete.
    dirty_.erase(k);
    removed_.insert(std::move(k));
    return true;
}

// One flag stands in for the individual deletes, so the older change sets can go. Keys set or
// removed afterwards are collected anew and applied after the delete-all.
void SettingsStore::RemoveAllSettings() {
    values_.clear();
    dirty_.clear();
    removed_.clear();
    clearAll_ = true;
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
    // Refused because JSON has no form for infinities or NaN and SQLite stores NaN as NULL, which
    // LoadAll would reject. An earlier value under the key stays.
    if (value.type == SettingType::Float && !std::isfinite(value.f)) {
        Log::Error("Settings store: key " + Quoted(key) + " was given a float that is not a finite number; ignored");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;  // unchanged: nothing to write
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Changes are tracked by key, not by value: going from 5 to 6 and back to 5 between saves
    // still writes the row once.
    std::string k(key);
    removed_.erase(k);
    dirty_.insert(std::move(k));
}

namespace {

// Expects a non-null v, so the getters test for a missing key first; that case gives the default
// without an error line.
bool Numeric(const SettingValue* v, std::string_view key, const char* wanted) {
    if (v->type == SettingType::Bool || v->type == SettingType::Int || v->type == SettingType::Float) return true;
    Log::Error("Settings store: key " + Quoted(key) + " holds " + SettingTypeName(v->type) + ", not " + wanted +
               "; answering the default");
    return false;
}

// Whole numbers beyond 2^53 may be rounded here, which GetInt does not notice because it limits
// the result to the int range.
double AsDouble(const SettingValue* v) {
    return v->type == SettingType::Float ? v->f : double(v->i);
}

}  // namespace

bool SettingsStore::GetBool(std::string_view key, bool def) const {
    const SettingValue* v = Find(key);
    if (!v || !Numeric(v, key, "a bool")) return def;
    // Any nonzero number counts as true, 0.5 included.
    return AsDouble(v) != 0;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const SettingValue* v = Find(key);
    if (!v || !Numeric(v, key, "an int")) return def;
    double d = AsDouble(v);
    // The limits are tested before the cast, since converting an out-of-range double to int is
    // undefined. 3000000000 gives 2147483647, and 2.9 is cut to 2.
    if (d > double(INT_MAX)) return INT_MAX;
    if (d < double(INT_MIN)) return INT_MIN;
    return int(d);
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const SettingValue* v = Find(key);
    if (!v || !Numeric(v, key, "a float")) return def;
    // Float precision applies to integers too: 16777217 comes back as 16777216.
    return float(AsDouble(v));
}

std::string SettingsStore::GetString(std::string_view key, const std::string& def) const {
    const SettingValue* v = Find(key);
    if (!v) return def;
    if (v->type == SettingType::String || v->type == SettingType::Object) return v->s;
    Log::Error("Settings store: key " + Quoted(key) + " holds " + SettingTypeName(v->type) +
               ", not a string; answering the default");
    return def;
}

// Gives the raw text, and accepts a key stored as String just as well as one stored as Object.
std::string SettingsStore::GetObject(std::string_view key, const std::string& def) const {
    return GetString(key, def);
}

void SettingsStore::SetBool(std::string_view key, bool v) {
    Set(key, SettingValue::Bool(v));
}
void SettingsStore::SetInt(std::string_view key, int v) {
    Set(key, SettingValue::Int(v));
}
void SettingsStore::SetFloat(std::string_view key, float v) {
    // Widening to double is exact, so GetFloat returns the same float, and setting it again
    // compares equal and writes nothing.
    Set(key, SettingValue::Float(double(v)));
}
void SettingsStore::SetString(std::string_view key, std::string v) {
    Set(key, SettingValue::String(std::move(v)));
}
// The text is stored without being parsed, so readers must be ready for text that is not JSON.
void SettingsStore::SetObject(std::string_view key, std::string json) {
    Set(key, SettingValue::Object(std::move(json)));
}

std::vector<std::string> SettingsStore::GetAllKeys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

// fn must not remove the key it is being given, as that would invalidate the iterator of this
// loop.
void SettingsStore::ForEach(const std::function<void(const std::string&, const SettingValue&)>& fn) const {
    for (const auto& [k, v] : values_) fn(k, v);
}

// Clearing first means every entry is new to Set and gets marked for writing, even if its value
// was the same before. An empty list still saves, as clearAll_ alone counts as a pending change.
// False means the file was not updated, though memory already holds the new entries and the change
// stays pending.
bool SettingsStore::ReplaceAll(const std::vector<std::pair<std::string, SettingValue>>& entries) {
    RemoveAllSettings();
    for (const auto& [k, v] : entries) Set(k, v);
    return Save();
}

}  // namespace framework
