/*
 * Runs the boot steps on either side of preloading. Launch prepares sound, language and the
 * anti-addiction check, then moves on in its first update. Splash chooses the route by resource
 * mode: editor mode goes straight to preload, packaged resources are initialised first. Loading
 * follows preload, restores the progress stores and hands over to the main procedure. The
 * GameEntry services are tested for null before use, so a missing one skips its step or falls back
 * to a default.
 */
#include "game/shell/ProcedureLaunch.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "framework/base/BaseComponent.h"
#include "framework/localization/Localization.h"
#include "framework/resource/ResourceManager.h"
#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/progress/PlayerBlessComponent.h"
#include "game/progress/PlayerCity.h"
#include "game/progress/PlayerEquip.h"
#include "game/progress/PlayerExchange.h"
#include "game/progress/PlayerHero.h"
#include "game/progress/PlayerMaterial.h"
#include "game/progress/PlayerShipLane.h"
#include "game/progress/ShopComponent.h"
#include "game/shell/AntiAddiction.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/DeviceId.h"
#include "game/shell/JsonRegister.h"
#include "game/shell/LanguageSettings.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/LoadFailure.h"
#include "game/shell/SoundExtension.h"
#include "game/tasks/TaskComponent.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

namespace {
// The identifiers of the outside services are configuration of the game, not code.
constexpr const char* kServiceSettingsAsset = "Assets/Main/Config/Services.json";
}  // namespace

void LogProcedureEnter(const char* name) { engine::Log::Info(std::string("procedure ") + name); }

// --- launch -------------------------------------------------------------------------------------

void ProcedureLaunch::OnEnter(FsmT&) {
    LogProcedureEnter(kName);
    // The failure text outlives a procedure, so without this a new boot could put an old failure
    // on the splash form.
    ResetLoadFailure();
    InitSoundSettings();
    InitLanguageSettings();
    CheckAntiAddction();
}

void ProcedureLaunch::OnUpdate(FsmT& fsm, float, float) { ChangeState<ProcedureSplash>(fsm); }

void ProcedureLaunch::InitSoundSettings() {
    if (!GameEntry::Sound) return;
    for (const char* group : {"Music", "Sound", "Vibration"}) {
        // Each group has its own key, made by putting the group name into the SoundGroupMuted
        // pattern. A flag that was never stored, or a missing settings store, counts as not muted.
        bool muted = GameEntry::Setting
                         ? GameEntry::Setting->GetBool(Constant::Format(Constant::Setting::SoundGroupMuted, group), false)
                         : false;
        SoundExtension::Mute(*GameEntry::Sound, group, muted);
    }
}

void ProcedureLaunch::InitLanguageSettings() {
    framework::Language language = LanguageSettings::Choose();
    // The dictionary and the asset paths must get the same language, and before preload, which
    // asks AssetUtility for its dictionary paths.
    if (GameEntry::Localization) GameEntry::Localization->SetLanguage(language);
    AssetUtility::SetCurrentLanguage(framework::LanguageName(language));
    engine::Log::Info(std::string("language ") + framework::LanguageName(language));
}

void ProcedureLaunch::CheckAntiAddction() {
    // Without a resource manager the asset path is used as it stands.
    std::string file = GameEntry::Resource ? GameEntry::Resource->ResolvePath(kServiceSettingsAsset)
                                           : std::string(kServiceSettingsAsset);
    AntiAddictionConfig config = LoadAntiAddictionConfig(file);
    // The device id is looked up with a key from the configuration, so the file has to be read
    // first.
    GameAntiAddiction().CheckAntiAddction(config, GameDeviceId(config.deviceIdKey));
}

// --- splash -------------------------------------------------------------------------------------

void ProcedureSplash::OnEnter(FsmT&) { LogProcedureEnter(kName); }

void ProcedureSplash::OnUpdate(FsmT& fsm, float, float) {
    // Tested first, so editor mode wins even if the resource manager reports Package.
    if (GameEntry::Base && GameEntry::Base->EditorResourceMode()) {
        ChangeState<ProcedurePreload>(fsm);
    } else if (GameEntry::Resource && GameEntry::Resource->Mode() == framework::ResourceMode::Package) {
        ChangeState<ProcedureInitResources>(fsm);
    }
    // Any other resource mode has no way on from here.
}

// --- resource initialisation --------------------------------------------------------------------

void ProcedureInitResources::OnEnter(FsmT&) {
    LogProcedureEnter(kName);
    // Cleared before the request: if the callback ran inside InitResources, clearing afterwards
    // would wipe out its result and the procedure would wait forever.
    initResourceComplete = false;
    // The callback holds this procedure's address, so the object must still exist when
    // initialisation completes.
    if (GameEntry::Resource) GameEntry::Resource->InitResources([this] { OnInitResourceComplete(); });
}

void ProcedureInitResources::OnUpdate(FsmT& fsm, float, float) {
    // The callback only raises a flag; the change of state waits for an update, where the state
    // machine is at hand.
    if (initResourceComplete) ChangeState<ProcedurePreload>(fsm);
}

// --- loading ------------------------------------------------------------------------------------

void ProcedureLoading::OnEnter(FsmT&) {
    LogProcedureEnter(kName);
    JsonRegister::Register();
    // Later restores may read earlier ones; the order is fixed.
    if (GameEntry::PlayerMaterial) GameEntry::PlayerMaterial->initMaterial();
    if (GameEntry::PlayerEquip) GameEntry::PlayerEquip->initEquip();
    if (GameEntry::PlayerHero) GameEntry::PlayerHero->initHero();
    if (GameEntry::PlayerCity) GameEntry::PlayerCity->initCity();
    if (GameEntry::PlayerExchange) GameEntry::PlayerExchange->initExchange();
    if (GameEntry::PlayerShipLane) GameEntry::PlayerShipLane->initShipLane();
    if (GameEntry::BuildInfo) GameEntry::BuildInfo->initBuilds();
    if (GameEntry::Shop) GameEntry::Shop->initShop();
    if (GameEntry::task) GameEntry::task->initTask();
    if (GameEntry::MapHexData) GameEntry::MapHexData->InitData();
    if (GameEntry::bless) {
        // Zeroed before the call, so initHexBless does not start with a value left from earlier.
        GameEntry::bless->dt = 0;
        GameEntry::bless->initHexBless();
    }
}

// The init calls are all made in OnEnter, so by this first update they have returned and the main
// procedure can follow.
void ProcedureLoading::OnUpdate(FsmT& fsm, float, float) { ChangeState<ProcedureMain>(fsm); }

}  // namespace Marova
