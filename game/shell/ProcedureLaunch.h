#pragma once
// The boot procedures, first to last: launch, splash, resource initialisation (packaged resources
// only), preload, loading, main. Each logs its name on entering, so a run's log shows the order.
#include "framework/procedure/ProcedureManager.h"

namespace Marova {

// Writes "procedure <name>" to the log.
void LogProcedureEnter(const char* name);

class ProcedureLaunch : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedureLaunch";
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;

    // The stored mute flags of "Music", "Sound", "Vibration", applied and written back.
    static void InitSoundSettings();
    // The device's language (or the runner's choice) on the dictionary and the asset paths.
    static void InitLanguageSettings();
    static void CheckAntiAddction();
};

class ProcedureSplash : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedureSplash";
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
};

class ProcedureInitResources : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedureInitResources";
    bool initResourceComplete = false;
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;

private:
    void OnInitResourceComplete() { initResourceComplete = true; }
};

class ProcedureLoading : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedureLoading";
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
};

}  // namespace Marova
