#pragma once
// Reads the 20 data tables and the two dictionaries of the current language, and goes on to the
// loading procedure in the first update after the last one has arrived. A read that fails (or a
// table name the loader refuses) is written to the log and shown on the splash form; the game
// then stays here.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"

namespace Marova {

class LoadDataTableSuccessEventArgs;
class LoadDataTableFailureEventArgs;
class LoadDictionarySuccessEventArgs;
class LoadDictionaryFailureEventArgs;

class ProcedurePreload : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedurePreload";
    static const std::array<std::string_view, 20> DataTableNames;

    // Asset path -> loaded.
    std::map<std::string, bool> m_LoadedFlag;

    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(FsmT& fsm, bool isShutdown) override;

    void PreloadResources();
    void LoadDataTable(std::string_view dataTableName);
    void LoadDictionary(std::string_view dictionaryName);

    void OnLoadDataTableSuccess(void* sender, const LoadDataTableSuccessEventArgs& e);
    void OnLoadDataTableFailure(void* sender, const LoadDataTableFailureEventArgs& e);
    void OnLoadDictionarySuccess(void* sender, const LoadDictionarySuccessEventArgs& e);
    void OnLoadDictionaryFailure(void* sender, const LoadDictionaryFailureEventArgs& e);

private:
    bool AllLoaded() const;
};

}  // namespace Marova
