/*
 * Requests twenty data tables and two dictionaries and waits until every one has reported success.
 * m_LoadedFlag holds an entry per asset path, false when requested and true once its success event
 * arrives; OnUpdate polls it and moves on when no false is left. A failed asset keeps its false
 * flag, so the failure text is shown and the procedure stays here. Results travel over the event
 * bus, so the bridge and the subscriptions must be in place before the first request.
 */
#include "game/shell/ProcedurePreload.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/Localization.h"
#include "game/data/DataTableExtension.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/LoadEvents.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/LoadFailure.h"
#include "game/ui/UIExtension.h"

namespace Marova {

// Each name serves both to build the asset path and to find the row class. The array size is part
// of the type: an extra name does not compile until the size grows, while a removed one leaves an
// empty name at the end.
const std::array<std::string_view, 20> ProcedurePreload::DataTableNames = {
    "Monster",  "UIForm",       "Entity",    "Material",       "Equip",     "HeroLevel", "City",
    "CityPropLevel", "CityProp", "ShipLane", "Build",          "ParticleType", "EntityParticle", "SysConfig",
    "EntityGroup",   "Dock",     "Task",     "Hex",            "FishGame",  "Altar"};

void ProcedurePreload::OnEnter(FsmT&) {
    LogProcedureEnter(kName);
    // Must precede the requests, because the loader refuses a table whose row class it does not
    // know.
    if (GameEntry::DataTable) RegisterAllRowTypes(*GameEntry::DataTable);
    if (GameEntry::DataTable && GameEntry::Localization && GameEntry::Event)
        BridgeLoadEvents(*GameEntry::DataTable, *GameEntry::Localization, *GameEntry::Event);
    if (GameEntry::Event) {
        GameEntry::Event->Subscribe(this, &ProcedurePreload::OnLoadDataTableSuccess);
        GameEntry::Event->Subscribe(this, &ProcedurePreload::OnLoadDataTableFailure);
        GameEntry::Event->Subscribe(this, &ProcedurePreload::OnLoadDictionarySuccess);
        GameEntry::Event->Subscribe(this, &ProcedurePreload::OnLoadDictionaryFailure);
    }
    // Flags from an earlier entry would otherwise count as loaded assets.
    m_LoadedFlag.clear();
    PreloadResources();
}

void ProcedurePreload::OnUpdate(FsmT& fsm, float, float) {
    if (!AllLoaded()) return;
    engine::Log::Info("preload complete: " + std::to_string(m_LoadedFlag.size()) + " assets");
    ChangeState<ProcedureLoading>(fsm);
}

void ProcedurePreload::OnLeave(FsmT&, bool) {
    if (GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &ProcedurePreload::OnLoadDataTableSuccess);
        GameEntry::Event->Unsubscribe(this, &ProcedurePreload::OnLoadDataTableFailure);
        GameEntry::Event->Unsubscribe(this, &ProcedurePreload::OnLoadDictionarySuccess);
        GameEntry::Event->Unsubscribe(this, &ProcedurePreload::OnLoadDictionaryFailure);
    }
    // Opening by enum relies on the form table, which preload has loaded when it completes; the
    // failure screen opens the same form by asset path instead.
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UISplashForm);
}

void ProcedurePreload::PreloadResources() {
    for (std::string_view name : DataTableNames) LoadDataTable(name);
    LoadDictionary("Default");
    LoadDictionary("ErrorCode");
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    std::string asset = AssetUtility::GetDataTableAsset(dataTableName, true);
    // Entered as false before the request, so a refused table also holds back AllLoaded.
    m_LoadedFlag[asset] = false;
    // A refusal shows in the return value, so it is reported here directly. Passing this as user
    // data marks the request as this procedure's own.
    if (!GameEntry::DataTable ||
        !DataTableExtension::LoadDataTable(*GameEntry::DataTable, dataTableName, asset, this)) {
        engine::Log::Error("data table '" + std::string(dataTableName) + "' (" + asset +
                           ") was refused by the loader: no row class of that name");
        ShowLoadFailure(asset);
    }
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
    std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag[asset] = false;
    if (GameEntry::Localization) GameEntry::Localization->ReadData(asset, this);
}

void ProcedurePreload::OnLoadDataTableSuccess(void*, const LoadDataTableSuccessEventArgs& e) {
    // The bus also carries reports of loads requested elsewhere; only those with this procedure's
    // address are its own.
    if (e.userData != this) return;
    // Uses find, not the index operator, so an unexpected path cannot add an entry.
    if (auto it = m_LoadedFlag.find(e.dataTableAssetName); it != m_LoadedFlag.end()) it->second = true;
}

void ProcedurePreload::OnLoadDataTableFailure(void*, const LoadDataTableFailureEventArgs& e) {
    // The flag is left false on purpose: that is what keeps the procedure from moving on after a
    // failure.
    if (e.userData != this) return;
    engine::Log::Error("load failed: data table " + e.dataTableAssetName + ": " + e.errorMessage);
    ShowLoadFailure(e.dataTableAssetName);
}

void ProcedurePreload::OnLoadDictionarySuccess(void*, const LoadDictionarySuccessEventArgs& e) {
    if (e.userData != this) return;
    if (auto it = m_LoadedFlag.find(e.dictionaryAssetName); it != m_LoadedFlag.end()) it->second = true;
}

void ProcedurePreload::OnLoadDictionaryFailure(void*, const LoadDictionaryFailureEventArgs& e) {
    if (e.userData != this) return;
    engine::Log::Error("load failed: dictionary " + e.dictionaryAssetName + ": " + e.errorMessage);
    ShowLoadFailure(e.dictionaryAssetName);
}

// An empty map would count as loaded, but PreloadResources fills it during OnEnter, before the
// first update asks.
bool ProcedurePreload::AllLoaded() const {
    for (const auto& [asset, loaded] : m_LoadedFlag)
        if (!loaded) return false;
    return true;
}

}  // namespace Marova
