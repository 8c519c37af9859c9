/*
 * Turns an ad service's callbacks into one loaded video and a reward flag. InitSDK creates the
 * loader and starts the service; a successful init calls LoadRewardAd, whose answer arrives in
 * OnRewardVideoAdLoad and becomes rewardAd. ShowRewardVideoAd plays that video. Either listener
 * can set m_isRewarded, and its close report goes to OnClosed, which disposes the video and
 * requests the next one.
 */
#include "game/actions/AdAgents.h"

#include "engine/core/Log.h"

namespace Marova {

CSJAdAgent::CSJAdAgent(std::shared_ptr<IAdService> service, CommercialConfig config, std::string userId)
    : service_(std::move(service)), config_(std::move(config)), userId_(std::move(userId)) {}

// Dispose makes the video let go of the two listeners, which are members and die with the agent.
CSJAdAgent::~CSJAdAgent() {
    Release();
}

void CSJAdAgent::InitSDK() {
    if (!service_) {
        engine::Log::Error("CSJAdAgent: no ad service installed; rewarded videos are unavailable");
        return;
    }
    service_->RequestPermissionIfNecessary();
    // Created before Init because the service may run the callback inside that call, and
    // LoadRewardAd needs adNative by then.
    adNative = service_->CreateAdNative();
    service_->Init(config_, [this](bool success, const std::string& message) {
        engine::Log::Info(std::string("ad sdk init ") + (success ? "success" : "failed") + ": " + message);
        IsSDKInited = success;
        if (success) LoadRewardAd();
    });
}

void CSJAdAgent::LoadRewardAd() {
    // The old video goes first, so rewardAd stays null if the request ends in OnError, and
    // IsRewardAdReady is false until a new video arrives.
    Release();
    if (!adNative) {
        engine::Log::Error("CSJAdAgent: LoadRewardAd before the ad service was initialised");
        return;
    }
    AdSlot slot;
    slot.codeId = config_.rewardAdSlotCodeId;
    slot.supportDeepLink = true;
    slot.imageWidth = 1080;
    slot.imageHeight = 1920;
    slot.userId = userId_;
    slot.orientation = 1;
    adNative->LoadRewardVideoAd(slot, this);
}

void CSJAdAgent::ShowRewardVideoAd() {
    if (!rewardAd) {
        engine::Log::Info("请先加载广告");
        // Even if the answer comes at once, this call returns without showing it; a further call
        // is needed to play the video.
        LoadRewardAd();
        return;
    }
    // The video may close (and drop itself) before the call returns.
    std::shared_ptr<IRewardVideoAd> ad = rewardAd;
    ad->ShowRewardVideoAd();
}

void CSJAdAgent::OnError(int code, const std::string& message) {
    engine::Log::Info("OnRewardError: " + message + " (" + std::to_string(code) + ")");
}

void CSJAdAgent::OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) {
    if (!ad) return;
    engine::Log::Info("OnRewardVideoAdLoad expire " + std::to_string(ad->GetExpirationTimestamp()) + " preload " +
                      (ad->IsPreloaded() ? "true" : "false"));
    ad->SetRewardAdInteractionListener(&videoListener_);
    ad->SetAgainRewardAdInteractionListener(&againListener_);
    rewardAd = std::move(ad);
}

void CSJAdAgent::OnClosed() {
    Release();
    LoadRewardAd();
}

void CSJAdAgent::Release() {
    if (!rewardAd) return;
    // rewardAd is emptied before Dispose, so a nested Release finds nothing, while the local
    // reference keeps the video alive through the call.
    std::shared_ptr<IRewardVideoAd> ad = std::move(rewardAd);
    rewardAd.reset();
    ad->Dispose();
}

void CSJAdAgent::VideoListener::OnAdShow() {
    engine::Log::Info("rewardVideoAd show");
}
void CSJAdAgent::VideoListener::OnAdClose() {
    engine::Log::Info("rewardVideoAd close");
    agent_.OnClosed();
}
void CSJAdAgent::VideoListener::OnVideoComplete() {
    engine::Log::Info("rewardVideoAd complete");
}
void CSJAdAgent::VideoListener::OnVideoError() {
    engine::Log::Info("rewardVideoAd error");
}
void CSJAdAgent::VideoListener::OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) {
    engine::Log::Info("rewardVideoAd verify " + std::string(rewardVerify ? "true" : "false") + " " +
                      std::to_string(rewardAmount) + " " + rewardName);
    // The flag sits on the agent, not on the video, so it survives the Release at close.
    if (rewardVerify) agent_.m_isRewarded = true;
}

void CSJAdAgent::AgainListener::OnAdClose() {
    engine::Log::Info("again rewardVideoAd close");
    agent_.OnClosed();
}
void CSJAdAgent::AgainListener::OnRewardArrived(bool isRewardValid, int rewardType) {
    engine::Log::Info("again rewardVideoAd arrived " + std::string(isRewardValid ? "true" : "false") + " " +
                      std::to_string(rewardType));
    if (isRewardValid) agent_.m_isRewarded = true;
}

}  // namespace Marova
