/*
 * Connects table names to row classes and loads tables into the data table store. One array lists
 * the known row types, each as three functions that give its schema, register it, and read its
 * rows back as values. Lookup, registration and text import all go through that array.
 * RegisterAllRowTypes has to run before LoadDataTable, which refuses a row class the store does
 * not know.
 */
#include "game/data/DataTableExtension.h"

#include "framework/datatable/DataTableManager.h"
#include "game/data/CombatRows.h"
#include "game/data/ProgressionRows.h"
#include "game/data/WorldRows.h"
#include "game/shell/AssetUtility.h"

namespace Marova {

namespace {

// Turns the typed Schema() into a plain function returning the untyped TableSchema, so that
// differing row classes fit in one array.
template <class Row>
const TableSchema& SchemaOf() {
    return Row::Schema().Table();
}

template <class Row>
void RegisterRow(framework::DataTableManager& store) {
    // Registered under the full class name, for example "Marova.DRMonster", which is the key
    // LoadDataTable builds later.
    store.RegisterRowType<Row>(Row::Schema().Table().rowClassName);
}

template <class Row>
void RowValuesOf(const framework::DataTableBase& table, std::vector<std::vector<CellValue>>& out) {
    // Cleared before the type check, so a table of another row type gives an empty result instead
    // of stale rows.
    out.clear();
    const auto* typed = dynamic_cast<const framework::DataTable<Row>*>(&table);
    if (!typed) return;
    for (const Row* row : typed->GetAllDataRows()) {
        out.emplace_back();
        row->GetValues(out.back());
    }
}

template <class Row>
constexpr RowTypeInfo Info() {
    return {&SchemaOf<Row>, &RegisterRow<Row>, &RowValuesOf<Row>};
}

// Holds function addresses only; a schema is built when its function is first called. A row class
// missing here is neither registered nor found by name.
const RowTypeInfo kRowTypes[] = {
    Info<DRMonster>(),        Info<DRUIForm>(),     Info<DREntity>(),      Info<DRMaterial>(),
    Info<DREquip>(),          Info<DRHeroLevel>(),  Info<DRCity>(),        Info<DRCityPropLevel>(),
    Info<DRCityProp>(),       Info<DRShipLane>(),   Info<DRBuild>(),       Info<DRParticleType>(),
    Info<DREntityParticle>(), Info<DRSysConfig>(),  Info<DREntityGroup>(), Info<DRDock>(),
    Info<DRTask>(),           Info<DRHex>(),        Info<DRFishGame>(),    Info<DRAltar>(),
    Info<DREffect>(),         Info<DRActionType>(), Info<DRAD>(),          Info<DRDropRule>(),
    Info<DREnemy>(),
};

// Leaves out the last five types above: Effect, ActionType, AD, DropRule and Enemy.
constexpr std::string_view kPreload[] = {
    "Monster",       "UIForm",   "Entity",   "Material", "Equip",        "HeroLevel",      "City",
    "CityPropLevel", "CityProp", "ShipLane", "Build",    "ParticleType", "EntityParticle", "SysConfig",
    "EntityGroup",   "Dock",     "Task",     "Hex",      "FishGame",     "Altar"};

}  // namespace

std::span<const RowTypeInfo> AllRowTypes() {
    return kRowTypes;
}

// The name must match exactly and carry no prefix: "Monster", not "DRMonster". The result points
// into a static array, so it stays valid and must not be freed.
const RowTypeInfo* FindRowType(std::string_view tableName) {
    for (const RowTypeInfo& info : kRowTypes)
        if (info.schema().tableName == tableName) return &info;
    return nullptr;
}

void RegisterAllRowTypes(framework::DataTableManager& store) {
    for (const RowTypeInfo& info : kRowTypes) info.registerIn(store);
}

bool DataTableExtension::AddTextRows(framework::DataTableManager& store, std::string_view tableName,
                                     std::string_view lines, std::string& error) {
    const RowTypeInfo* type = FindRowType(tableName);
    if (!type) {
        error = "no table named " + std::string(tableName);
        return false;
    }
    const std::string& rowClass = type->schema().rowClassName;
    // An existing table is reused, and one is created only when there is none yet.
    framework::DataTableBase* table = store.GetDataTable(rowClass);
    if (!table) table = store.CreateDataTable(rowClass);
    return table && framework::DataTableManager::ParseData(*table, lines, framework::DataTableForm::Text, nullptr, error);
}

std::span<const std::string_view> DataTableExtension::PreloadTableNames() {
    return kPreload;
}

// Accepts "Row" or "Row_Name". "Monster" gives row Monster with an empty table name;
// "Monster_Hard" gives row Monster and table Hard; "Monster_Hard_2" is refused for its second
// underscore.
bool DataTableExtension::LoadDataTable(framework::DataTableManager& store, std::string_view dataTableName,
                                       std::string_view dataTableAssetName, void* userData) {
    if (dataTableName.empty()) return false;
    size_t split = dataTableName.find('_');
    std::string_view rowName = dataTableName.substr(0, split);
    std::string_view tableName;
    // Without this test, npos + 1 would wrap to 0 and the whole name would be taken as the table
    // name.
    if (split != std::string_view::npos) {
        tableName = dataTableName.substr(split + 1);
        if (tableName.find('_') != std::string_view::npos) return false;
    }
    std::string rowClass = std::string(DataRowClassPrefixName) + std::string(rowName);
    if (!store.HasRowType(rowClass)) return false;
    // The store reads the ".bytes" form named after the whole table name; the given asset name is
    // only the caller's key for its completion flags.
    return store.LoadDataTable(rowClass, std::string(tableName), AssetUtility::GetDataTableAsset(dataTableName, true),
                               userData);
}

}  // namespace Marova
