#pragma once
// The data-table store: row classes registered by full name, tables created per row class and
// table name, and tables read from assets in the text (".txt") or binary (".bytes") form. A read
// finishes in a later frame and reports through the success / failure callbacks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "framework/datatable/DataTable.h"
#include "framework/loadqueue/AssetReader.h"
#include "framework/loadqueue/LoadQueue.h"

namespace engine {
class World;
}

namespace framework {

enum class DataTableForm { Text, Binary };

class DataTableManager {
public:
    using SuccessCallback = std::function<void(const std::string& assetPath, float duration, void* userData)>;
    using FailureCallback = std::function<void(const std::string& assetPath, const std::string& error, void* userData)>;

    // Without a reader the files are read as paths relative to the working folder.
    explicit DataTableManager(LoadQueue& queue, AssetReader reader = {});

    void SetReader(AssetReader reader) { reader_ = std::move(reader); }
    void SetLoadSuccessCallback(SuccessCallback cb) { onSuccess_ = std::move(cb); }
    void SetLoadFailureCallback(FailureCallback cb) { onFailure_ = std::move(cb); }

    template <class T>
    void RegisterRowType(const std::string& fullName) {
        rowTypes_[fullName] = [fullName](const std::string& tableName) -> std::unique_ptr<DataTableBase> {
            return std::make_unique<DataTable<T>>(fullName, tableName);
        };
        typeNames_[std::type_index(typeid(T))] = fullName;
    }
    bool HasRowType(const std::string& fullName) const { return rowTypes_.count(fullName) != 0; }

    // Null (with an error line) for an unknown row class or a table that already exists.
    DataTableBase* CreateDataTable(const std::string& rowTypeName, const std::string& tableName = {});
    template <class T>
    DataTable<T>* CreateDataTable(const std::string& tableName = {}) {
        const std::string* name = TypeName(std::type_index(typeid(T)));
        return name ? static_cast<DataTable<T>*>(CreateDataTable(*name, tableName)) : nullptr;
    }
    bool HasDataTable(const std::string& rowTypeName, const std::string& tableName = {}) const;
    DataTableBase* GetDataTable(const std::string& rowTypeName, const std::string& tableName = {}) const;
    template <class T>
    bool HasDataTable(const std::string& tableName = {}) const {
        return GetDataTable<T>(tableName) != nullptr;
    }
    template <class T>
    DataTable<T>* GetDataTable(const std::string& tableName = {}) const {
        const std::string* name = TypeName(std::type_index(typeid(T)));
        return name ? static_cast<DataTable<T>*>(GetDataTable(*name, tableName)) : nullptr;
    }
    bool DestroyDataTable(const std::string& rowTypeName, const std::string& tableName = {});
    size_t Count() const { return tables_.size(); }

    // Reads the asset in a later frame; the form follows the extension. On any failure the table
    // is left empty and the failure callback names the table, the row and the reason.
    void ReadData(DataTableBase& table, const std::string& assetPath, void* userData = nullptr);
    // CreateDataTable (when absent) + ReadData; false when the row class is unknown.
    bool LoadDataTable(const std::string& rowTypeName, const std::string& tableName, const std::string& assetPath,
                       void* userData = nullptr);
    // Synchronous parse of bytes already in memory (tools, tests). Fills error on failure.
    static bool ParseData(DataTableBase& table, std::string_view bytes, DataTableForm form, void* userData,
                          std::string& error);
    // True while a read of this asset is queued.
    bool IsLoading(const std::string& assetPath) const;

private:
    using Key = std::pair<std::string, std::string>;
    const std::string* TypeName(std::type_index type) const;
    void Complete(const std::string& rowTypeName, const std::string& tableName, const std::string& assetPath,
                  void* userData, double startSeconds);
    void Report(const std::string& assetPath, const std::string& error, void* userData);

    LoadQueue& queue_;
    AssetReader reader_;
    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    std::unordered_map<std::string, std::function<std::unique_ptr<DataTableBase>(const std::string&)>> rowTypes_;
    std::unordered_map<std::type_index, std::string> typeNames_;
    std::map<Key, std::unique_ptr<DataTableBase>> tables_;
    std::unordered_map<std::string, int> loading_;
    std::string bytes_;  // reused read buffer
};

// A system that owns one manager fed by the world's load queue (see InstallLoadQueue).
class DataTableSystem : public engine::System {
public:
    DataTableSystem(LoadQueue& queue, AssetReader reader) : manager_(queue, std::move(reader)) {}
    DataTableManager& Manager() { return manager_; }

private:
    DataTableManager manager_;
};

// Adds the load queue (if missing) and a DataTableSystem reading through `reader`; later calls
// return the same manager.
DataTableManager& InstallDataTables(engine::World& world, AssetReader reader);

}  // namespace framework
