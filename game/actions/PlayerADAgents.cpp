/*
 * Connects the game to its advertising and analytics agents and pays out rewarded-ad requests.
 * Start builds the agents from the services configuration; editor-resource mode gets the base
 * agents instead. ShowRewardAD either grants at once in editor or debug mode, or stores the
 * callback and asks the agent to show a video. The agent reports a reward only by setting
 * m_isRewarded, which RefreshAD polls each frame, so callbacks run from the game's own tick.
 */
#include "game/actions/PlayerADAgents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "framework/base/BaseComponent.h"
#include "framework/resource/ResourceManager.h"
#include "framework/settings/SettingsStore.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIExtension.h"

namespace Marova {

namespace {
// Shared with the launch's anti-addiction check: one fallback identity per installation.
constexpr const char* kDeviceFallbackKey = "Device.FallbackId";

CommercialConfig LoadConfig() {
    std::string file = GameEntry::Resource ? GameEntry::Resource->ResolvePath(PlayerADAgents::ServiceSettingsAsset)
                                           : std::string(PlayerADAgents::ServiceSettingsAsset);
    return LoadCommercialConfig(file);
}

// The fallback id is read from and written to the settings store through these two lambdas.
// Without a settings store the read gives an empty string and the write is dropped.
std::string DeviceId(const CommercialConfig& config) {
    engine::DeviceIdStore store;
    store.get = [] { return GameEntry::Setting ? GameEntry::Setting->GetString(kDeviceFallbackKey) : std::string(); };
    store.set = [](const std::string& id) {
        if (GameEntry::Setting) GameEntry::Setting->SetString(kDeviceFallbackKey, id);
    };
    return engine::Platform::DeviceIdentifier(config.deviceIdKey, store);
}
}  // namespace

bool PlayerADAgents::EditorMode() {
    return GameEntry::Base && GameEntry::Base->EditorResourceMode();
}

// InitCommercial ends by requesting the banner, which needs the agent made by InitAD. With no
// agent yet, ShowBannerAD does nothing.
void PlayerADAgents::Start() {
    InitStats();
    InitAD();
    InitCommercial();
}

void PlayerADAgents::InitStats() {
    CommercialServices& services = GameCommercialServices();
    const CommercialConfig config = LoadConfig();
    services.crash->SetDebugMode(false);
    services.crash->Init(config.crashReportAppId);
    if (!EditorMode())
        statAgent = std::make_unique<TTStatAgent>(services.analytics, config.analyticsClientId);
    else
        statAgent = std::make_unique<BaseStatAgent>();
    statAgent->Init();
}

void PlayerADAgents::InitAD() {
    std::string label;
    if (EditorMode()) {
        adAgent = std::make_unique<BaseAdAgent>();
        label = "Editor";
    } else {
        const CommercialConfig config = LoadConfig();
        adAgent = std::make_unique<CSJAdAgent>(GameCommercialServices().ad, config, DeviceId(config));
        label = "TapTap";
    }
    engine::Log::Info("Init sdk:" + label);
    adAgent->InitSDK();
}

void PlayerADAgents::InitCommercial() {
    m_banner_forms.clear();
    m_banner_forms.push_back(AssetUtility::GetUIFormAsset("UIMain"));
    ShowBannerAD();
}

bool PlayerADAgents::IsBannerForm(std::string_view fullAssetName) const {
    return std::find(m_banner_forms.begin(), m_banner_forms.end(), fullAssetName) != m_banner_forms.end();
}

void PlayerADAgents::ShowRewardAD(const std::string& rewardName, RewardAdCallback callback) {
    if (EditorMode() || DEBUGMODE) {
        UIExtension::OpenTips(GameEntry::UI, std::string(DebugRewardTip));
        if (callback) callback(true);
        return;
    }
    if (!adAgent) {
        engine::Log::Error("ShowRewardAD(" + rewardName + "): the ad agent was never started");
        return;
    }
    const bool ready = adAgent->IsRewardAdReady();
    tmp_params.clear();
    tmp_params["RewardAdReady"] = ready ? "True" : "False";
    LogEvent(rewardName, tmp_params);
    if (ready) {
        m_callback = std::move(callback);  // a pending request is dropped uncalled
        adAgent->ShowRewardVideoAd(rewardName);
    } else {
        // With no video ready the callback is neither kept nor called. The player sees a tip, and
        // a load is started so that a later request may find one.
        UIExtension::OpenTips(GameEntry::UI, std::string(NoADTip));
        adAgent->LoadRewardAd();
    }
}

void PlayerADAgents::RefreshAD() {
    if (!adAgent || !adAgent->m_isRewarded) return;
    // The callback is moved out and the flag cleared before the call, so one reward pays once. A
    // callback that requests another ad can then store its own callback without it being wiped
    // here.
    RewardAdCallback callback = std::move(m_callback);
    m_callback = nullptr;
    adAgent->m_isRewarded = false;
    if (callback) callback(true);
}

void PlayerADAgents::ShowBannerAD() {
    if (!DEBUGMODE && adAgent) adAgent->ShowBannerAd();
}

void PlayerADAgents::LogEvent(const std::string& eventName, const StatParams& eventParams) {
    if (statAgent) statAgent->LogEvent(eventName, eventParams);
}

}  // namespace Marova
