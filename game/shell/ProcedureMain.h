#pragma once
// The playable level: loads the main scene, then opens the start form, starts the music and
// enters the level controller; every update goes on to the controller. Leaving (the game shuts
// down) clears the controller, saves the settings store and tells the anti-addiction service.
#include <memory>

#include "framework/event/FrameworkEvents.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/shell/GameMain.h"

namespace Marova {

class ProcedureMain : public framework::ProcedureBase {
public:
    static constexpr const char* kName = "ProcedureMain";
    static constexpr const char* MainSceneName = "Main";

    std::unique_ptr<GameMain> gamebase;

    void OnInit(FsmT& fsm) override;
    void OnEnter(FsmT& fsm) override;
    void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) override;
    void OnLeave(FsmT& fsm, bool isShutdown) override;

    void OnLoadSceneSuccess(void* sender, const framework::LoadSceneSuccessEventArgs& e);
    void OnLoadSceneFailure(void* sender, const framework::LoadSceneFailureEventArgs& e);

private:
    bool entered_ = false;
};

}  // namespace Marova
