/*
 * Stores data tables by row class and table name and fills them from text or binary assets.
 * ReadData counts the asset as loading and posts a job to the load queue; when the job runs,
 * Complete looks the table up again, picks the form from the extension, reads the bytes and passes
 * them to ParseData. ParseData hands the rows one by one to the table's AddDataRow through the
 * text or the binary parser. The outcome goes to the success callback or, through Report, to the
 * log and the failure callback. A row class must be registered before a table of it can be
 * created.
 */
#include "framework/datatable/DataTableManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/datatable/BinaryReader.h"

namespace framework {

namespace {

// Taken from the steady clock, so a change of the system time can't distort a duration. Only the
// difference of two values has a meaning.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The size test comes first because the subtraction would wrap for a short string. Letter case
// counts, so "a.TXT" does not end with ".txt".
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool ParseText(DataTableBase& table, std::string_view text, void* userData, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from an editor
    size_t start = 0;
    int line = 0;
    int row = 0;
    std::string reason;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view lineText = text.substr(start, end - start);
        ++line;
        // Without this, a file with CRLF endings would leave '\r' in the last column, and its
        // blank lines would be taken for rows.
        if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
        if (!lineText.empty() && lineText.front() != '#') {
            if (!table.AddDataRow(lineText, userData, reason)) {
                error = "row " + std::to_string(row) + " (line " + std::to_string(line) + "): " + reason;
                return false;
            }
            ++row;
        }
        // Ends the loop on a last line without a newline. For "a\n" the second pass sees an empty
        // line at position 2, adds no row and stops here.
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

// The input is a run of rows, each a 7-bit encoded length followed by that many bytes. For 03 a b
// c 01 d, row 0 has its prefix at offset 0 and its data at 1 to 3, and row 1 has its prefix at 4
// and its data at 5. Empty input succeeds with no rows.
bool ParseBinary(DataTableBase& table, std::string_view bytes, void* userData, std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    BinaryReader reader(data, bytes.size());
    int row = 0;
    std::string reason;
    while (!reader.AtEnd()) {
        // Taken before the prefix is read, so errors point at the start of the row and not at its
        // data.
        size_t offset = reader.Position();
        std::int32_t length = 0;
        std::string where = "row " + std::to_string(row) + " (offset " + std::to_string(offset) + "): ";
        if (!reader.Read7BitEncodedInt(length)) {
            error = where + "truncated length prefix (" + reader.Error() + ")";
            return false;
        }
        // Tested before the cast below, which would turn -1 into a huge size and report the wrong
        // reason.
        if (length < 0) {
            error = where + "negative row length " + std::to_string(length);
            return false;
        }
        // A length equal to the remaining bytes passes, since the last row may end exactly at the
        // end of the file.
        if (std::size_t(length) > reader.Remaining()) {
            error = where + "row length " + std::to_string(length) + " is past the end of the file (" +
                    std::to_string(reader.Remaining()) + " bytes left)";
            return false;
        }
        size_t rowStart = reader.Position();
        if (!table.AddDataRow(data, rowStart, std::size_t(length), userData, reason)) {
            error = where + reason;
            return false;
        }
        // AddDataRow works on the raw bytes and does not move this reader. Skipping by the stored
        // length keeps the next row aligned even if the row class used fewer bytes.
        reader.Skip(std::size_t(length));
        ++row;
    }
    return true;
}

}  // namespace

DataTableManager::DataTableManager(LoadQueue& queue, AssetReader reader)
    : queue_(queue), reader_(reader ? std::move(reader) : MakeFolderAssetReader({})) {}

const std::string* DataTableManager::TypeName(std::type_index type) const {
    auto it = typeNames_.find(type);
    if (it != typeNames_.end()) return &it->second;
    engine::Log::Error(std::string("Data table: row class ") + type.name() + " is not registered");
    return nullptr;
}

DataTableBase* DataTableManager::CreateDataTable(const std::string& rowTypeName, const std::string& tableName) {
    auto type = rowTypes_.find(rowTypeName);
    if (type == rowTypes_.end()) {
        engine::Log::Error("Data table: no row class named '" + rowTypeName + "' is registered");
        return nullptr;
    }
    Key key{rowTypeName, tableName};
    if (tables_.count(key)) {
        engine::Log::Error("Data table: '" + tables_[key]->FullName() + "' already exists");
        return nullptr;
    }
    auto table = type->second(tableName);
    // Taken before the move below, which leaves the local pointer empty. The map owns the table,
    // so the returned pointer is good until DestroyDataTable or the end of the manager.
    DataTableBase* raw = table.get();
    tables_.emplace(std::move(key), std::move(table));
    return raw;
}

bool DataTableManager::HasDataTable(const std::string& rowTypeName, const std::string& tableName) const {
    return tables_.count(Key{rowTypeName, tableName}) != 0;
}

DataTableBase* DataTableManager::GetDataTable(const std::string& rowTypeName, const std::string& tableName) const {
    auto it = tables_.find(Key{rowTypeName, tableName});
    return it == tables_.end() ? nullptr : it->second.get();
}

bool DataTableManager::DestroyDataTable(const std::string& rowTypeName, const std::string& tableName) {
    return tables_.erase(Key{rowTypeName, tableName}) != 0;
}

// The job carries the table's names and not a reference, because the table may be destroyed before
// the job runs. If a table with the same names has been created by then, the data goes to that
// one.
void DataTableManager::ReadData(DataTableBase& table, const std::string& assetPath, void* userData) {
    ++loading_[assetPath];
    queue_.Post([this, rowType = table.RowTypeName(), name = table.Name(), assetPath, userData, start = NowSeconds()] {
        Complete(rowType, name, assetPath, userData, start);
    });
}

// True means only that the read was queued; whether it worked is known when a callback runs.
bool DataTableManager::LoadDataTable(const std::string& rowTypeName, const std::string& tableName,
                                     const std::string& assetPath, void* userData) {
    DataTableBase* table = GetDataTable(rowTypeName, tableName);
    if (!table) table = CreateDataTable(rowTypeName, tableName);
    if (!table) return false;
    ReadData(*table, assetPath, userData);
    return true;
}

bool DataTableManager::IsLoading(const std::string& assetPath) const {
    auto it = loading_.find(assetPath);
    return it != loading_.end() && it->second > 0;
}

bool DataTableManager::ParseData(DataTableBase& table, std::string_view bytes, DataTableForm form, void* userData,
                                 std::string& error) {
    bool ok = form == DataTableForm::Binary ? ParseBinary(table, bytes, userData, error)
                                            : ParseText(table, bytes, userData, error);
    // A table is loaded whole or not at all.
    if (!ok) table.RemoveAllDataRows();
    return ok;
}

void DataTableManager::Report(const std::string& assetPath, const std::string& error, void* userData) {
    engine::Log::Error(error);
    if (onFailure_) onFailure_(assetPath, error, userData);
}

void DataTableManager::Complete(const std::string& rowTypeName, const std::string& tableName,
                                const std::string& assetPath, void* userData, double startSeconds) {
    auto it = loading_.find(assetPath);
    // Two queued reads of one asset give a count of 2: the first to finish leaves 1, so IsLoading
    // stays true, and the second removes the entry. This comes before the early returns, so a
    // failed read can't leave the asset marked as loading.
    if (it != loading_.end() && --it->second <= 0) loading_.erase(it);

    std::string label = tableName.empty() ? rowTypeName : rowTypeName + "." + tableName;
    std::string prefix = "Data table '" + label + "' (" + assetPath + "): ";
    DataTableBase* table = GetDataTable(rowTypeName, tableName);
    if (!table) return Report(assetPath, prefix + "the table was destroyed before its data arrived", userData);

    DataTableForm form;
    if (EndsWith(assetPath, ".bytes"))
        form = DataTableForm::Binary;
    else if (EndsWith(assetPath, ".txt"))
        form = DataTableForm::Text;
    else
        return Report(assetPath, prefix + "unknown table form (expected a .txt or .bytes asset)", userData);

    std::string error;
    // Clearing drops the previous asset's bytes before the reader fills the buffer again.
    bytes_.clear();
    if (!reader_(assetPath, bytes_, error)) return Report(assetPath, prefix + error, userData);
    if (!ParseData(*table, bytes_, form, userData, error)) return Report(assetPath, prefix + error, userData);
    // The duration runs from the ReadData call, so it includes the wait in the queue as well as
    // reading and parsing.
    if (onSuccess_) onSuccess_(assetPath, float(NowSeconds() - startSeconds), userData);
}

DataTableManager& InstallDataTables(engine::World& world, AssetReader reader) {
    // When the system already exists, the reader passed here is ignored; SetReader on the manager
    // replaces it.
    if (auto* s = world.GetSystem<DataTableSystem>()) return s->Manager();
    LoadQueue& queue = InstallLoadQueue(world);
    return world.AddSystem(std::make_unique<DataTableSystem>(queue, std::move(reader)))->Manager();
}

}  // namespace framework
