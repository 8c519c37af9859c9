#pragma once
// The rewarded-video agents. BaseAdAgent needs no service: a video "shown" through it is granted
// at once (the feature is called back on the next frame). CSJAdAgent drives the ad service behind
// our own interface (CommercialServices.h): it keeps one loaded video and loads the next one after
// each close. A reward reaches the game only through m_isRewarded, which the dispatcher polls.
#include <functional>
#include <memory>
#include <string>

#include "game/actions/CommercialServices.h"

namespace Marova {

// Only true is ever delivered.
using RewardAdCallback = std::function<void(bool)>;

class BaseAdAgent {
public:
    bool IsSDKInited = false;
    bool m_bannerLoaded = false;
    bool m_rewardedVideoAvailability = false;
    // Set when the service grants a reward; the dispatcher clears it after calling the feature back.
    bool m_isRewarded = false;

    virtual ~BaseAdAgent() = default;
    virtual void InitSDK() {}
    virtual void ShowRewardVideoAd() { m_isRewarded = true; }
    // The name is not passed on to the service.
    virtual void ShowRewardVideoAd(const std::string& rewardName) { ShowRewardVideoAd(); }
    virtual void ShowBannerAd() {}
    virtual void ShowInterstitialAd() {}
    virtual bool IsRewardAdReady() { return true; }
    virtual void LoadRewardAd() {}
};

class CSJAdAgent : public BaseAdAgent, private IRewardVideoAdListener {
public:
    // userId is the device's identifier for the ad slot; it is never logged.
    CSJAdAgent(std::shared_ptr<IAdService> service, CommercialConfig config, std::string userId);
    ~CSJAdAgent() override;

    std::unique_ptr<IAdNative> adNative;
    std::shared_ptr<IRewardVideoAd> rewardAd;

    void InitSDK() override;
    void ShowRewardVideoAd() override;
    using BaseAdAgent::ShowRewardVideoAd;
    void ShowBannerAd() override {}
    void ShowInterstitialAd() override {}
    bool IsRewardAdReady() override { return rewardAd != nullptr; }
    void LoadRewardAd() override;

private:
    // The video's own listener: the reward counts once the service has verified it.
    class VideoListener : public IRewardAdInteractionListener {
    public:
        explicit VideoListener(CSJAdAgent& agent) : agent_(agent) {}
        void OnAdShow() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;

    private:
        CSJAdAgent& agent_;
    };
    // The video the service offers to play again: the reward counts once it has arrived valid.
    class AgainListener : public IRewardAdInteractionListener {
    public:
        explicit AgainListener(CSJAdAgent& agent) : agent_(agent) {}
        void OnAdClose() override;
        void OnRewardArrived(bool isRewardValid, int rewardType) override;

    private:
        CSJAdAgent& agent_;
    };

    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) override;
    void OnClosed();
    void Release();

    std::shared_ptr<IAdService> service_;
    CommercialConfig config_;
    std::string userId_;
    VideoListener videoListener_{*this};
    AgainListener againListener_{*this};
};

}  // namespace Marova
