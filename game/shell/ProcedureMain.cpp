/*
 * Loads the main scene and drives the level controller around it. Entering subscribes to the scene
 * events and requests the scene; the success handler replaces the forms, starts the music and
 * enters the controller. The controller is made once in OnInit, so leaving clears it but does not
 * destroy it.
 */
#include "game/shell/ProcedureMain.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/resource/SceneManager.h"
#include "framework/settings/SettingsStore.h"
#include "framework/uiform/UIManager.h"
#include "game/fishing/MiniGameComponent.h"
#include "game/shell/AntiAddiction.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/LoadFailure.h"
#include "game/shell/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/world/GameBarControllerComponent.h"

namespace Marova {

void ProcedureMain::OnInit(FsmT&) { gamebase = std::make_unique<GameMain>(); }

void ProcedureMain::OnEnter(FsmT&) {
    LogProcedureEnter(kName);
    // Reset on each entry, so the scene loaded for this entry is handled again.
    entered_ = false;
    if (GameEntry::Event) {
        // Subscribed before the scene is requested, so that no result can arrive unheard.
        GameEntry::Event->Subscribe(this, &ProcedureMain::OnLoadSceneSuccess);
        GameEntry::Event->Subscribe(this, &ProcedureMain::OnLoadSceneFailure);
    }
    if (GameEntry::Scene)
        GameEntry::Scene->LoadScene(AssetUtility::GetSceneAsset(MainSceneName), Constant::AssetPriority::SceneAsset, {},
                                    this);
}

void ProcedureMain::OnUpdate(FsmT&, float elapsed, float realElapsed) {
    // Does not wait for entered_, so the controller may be updated before its own OnEnter has run.
    if (gamebase) gamebase->OnUpdate(elapsed, realElapsed);
}

void ProcedureMain::OnLeave(FsmT&, bool) {
    if (GameEntry::Event) {
        GameEntry::Event->Unsubscribe(this, &ProcedureMain::OnLoadSceneSuccess);
        GameEntry::Event->Unsubscribe(this, &ProcedureMain::OnLoadSceneFailure);
    }
    // Clearing comes before Save, so a setting changed while clearing is still written.
    if (gamebase) gamebase->Clear();
    if (GameEntry::Setting) GameEntry::Setting->Save();
    std::string error;
    // A refusal by the service is only logged; it does not hold up leaving.
    if (!GameAntiAddiction().Leave(error)) engine::Log::Error("anti-addiction service on leaving: " + error);
}

void ProcedureMain::OnLoadSceneSuccess(void*, const framework::LoadSceneSuccessEventArgs& e) {
    // Only the first success of an entry counts. A second one would open the start form again,
    // restart the music and enter the controller twice.
    if (entered_) return;
    entered_ = true;
    engine::Log::Info("main scene loaded: " + e.sceneAssetName);
    if (GameEntry::UI) {
        // Forms still loading are closed separately; otherwise the splash form, requested when
        // preload was left, could appear after the start form.
        GameEntry::UI->CloseAllLoadedUIForms();
        GameEntry::UI->CloseAllLoadingUIForms();
    }
    if (GameEntry::GameBar) GameEntry::GameBar->hideBar();
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIStartForm);
    if (GameEntry::miniGame) GameEntry::miniGame->init();
    if (GameEntry::Sound) SoundExtension::PlayMusic(*GameEntry::Sound, "MainBGM", SoundExtension::TopPriority);
    if (gamebase) gamebase->OnEnter();
}

void ProcedureMain::OnLoadSceneFailure(void*, const framework::LoadSceneFailureEventArgs& e) {
    engine::Log::Error("load failed: scene " + e.sceneAssetName + ": " + e.errorMessage);
    ShowLoadFailure(e.sceneAssetName);
}

}  // namespace Marova
