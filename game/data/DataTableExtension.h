#pragma once
// How the game turns a table name into a row class and a file, and the list of every row class.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataRow.h"

namespace framework {
class DataTableBase;
class DataTableManager;
}  // namespace framework

namespace Marova {

// One row class as the store, the compiler and the tests see it.
struct RowTypeInfo {
    const TableSchema& (*schema)();
    void (*registerIn)(framework::DataTableManager& store);
    // The rows of a table of this class, as values in column order (Id first), in file order.
    void (*rowValues)(const framework::DataTableBase& table, std::vector<std::vector<CellValue>>& out);
};

// Every row class: the preloaded tables first, in preload order, then the unloaded formats.
std::span<const RowTypeInfo> AllRowTypes();
// By table name ("Monster"); null when no row class has it.
const RowTypeInfo* FindRowType(std::string_view tableName);

// Registers each row class with the store under its full name ("Marova.DRMonster").
void RegisterAllRowTypes(framework::DataTableManager& store);

class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = Marova::DataRowClassPrefixName;
    static constexpr char DataSplitSeparators[] = {'\t'};
    static constexpr char DataTrimSeparators[] = {'"'};

    // The 20 tables the preload procedure reads, in its order.
    static std::span<const std::string_view> PreloadTableNames();

    // "Name" or "Name_TableName" -> creates the table and queues the read of the ".bytes" asset.
    // An empty name, more than one "_" or an unknown row class do nothing and return false.
    static bool LoadDataTable(framework::DataTableManager& store, std::string_view dataTableName,
                              std::string_view dataTableAssetName, void* userData);
    // Rows in the text form ("\t101\tName\t...") added to the table of that name, made when missing
    // (test worlds and benchmarks build their tables this way). False with error for an unknown
    // table or a row that does not parse.
    static bool AddTextRows(framework::DataTableManager& store, std::string_view tableName, std::string_view lines,
                            std::string& error);
};

}  // namespace Marova
