#pragma once
// Our own narrow interface to the outside services the agents drive: a rewarded-video ad service,
// an analytics service and a crash reporter. The desktop build installs the local ones
// (LocalCommercialServices.h); a phone build installs bindings to the real services instead.
// The services' identifiers are configuration from the service settings file, never code, and
// are never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Marova {

struct CommercialConfig {
    std::string crashReportAppId;    // crash reporter's app id
    std::string rewardAdSlotCodeId;  // the rewarded-video slot
    std::string analyticsClientId;   // analytics client
    std::string deviceIdKey = "marova.anti-addiction";
};

// Members "crashReportAppId", "rewardAdSlotCodeId", "analyticsClientId", "deviceIdKey"; a missing
// file or member gives the empty default.
CommercialConfig LoadCommercialConfig(const std::string& serviceSettingsFile);

// --- rewarded video ----------------------------------------------------------------------------

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = true;
    int imageWidth = 1080;
    int imageHeight = 1920;
    std::string userId;
    int orientation = 1;
};

// What a shown video reports. Calls come on the main thread.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) {}
    virtual void OnRewardArrived(bool isRewardValid, int rewardType) {}
};

// One loaded rewarded video.
class IRewardVideoAd {
public:
    virtual ~IRewardVideoAd() = default;
    virtual std::int64_t GetExpirationTimestamp() const = 0;
    virtual bool IsPreloaded() const = 0;
    // Listeners are not owned; Dispose() lets go of them.
    virtual void SetRewardAdInteractionListener(IRewardAdInteractionListener* listener) = 0;
    virtual void SetAgainRewardAdInteractionListener(IRewardAdInteractionListener* listener) = 0;
    virtual void ShowRewardVideoAd() = 0;
    virtual void Dispose() = 0;
};

class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) = 0;
};

// The service's loader.
class IAdNative {
public:
    virtual ~IAdNative() = default;
    // The listener must outlive the request; the answer may come at once.
    virtual void LoadRewardVideoAd(const AdSlot& slot, IRewardVideoAdListener* listener) = 0;
};

class IAdService {
public:
    using InitCallback = std::function<void(bool success, const std::string& message)>;
    virtual ~IAdService() = default;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual std::unique_ptr<IAdNative> CreateAdNative() = 0;
    virtual void Init(const CommercialConfig& config, InitCallback done) = 0;
};

// --- analytics and crash reports ---------------------------------------------------------------

struct AnalyticsInit {
    std::string clientId;
    std::string channel;
    std::string gameVersion;
    bool regionFlag = true;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual bool Init(const AnalyticsInit& init) = 0;
    // paramsJson is one JSON object. False when the event could not be sent.
    virtual bool SendEvent(std::string_view eventName, std::string_view paramsJson) = 0;
};

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetDebugMode(bool on) = 0;
    virtual void Init(const std::string& appId) = 0;
};

// The services the agents are made with. Unset members fall back to the local services.
struct CommercialServices {
    std::shared_ptr<IAdService> ad;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<ICrashReporter> crash;
};

// The run's services; a build for another platform (or a test) installs its own before the agents
// start.
CommercialServices& GameCommercialServices();
void SetGameCommercialServices(CommercialServices services);

}  // namespace Marova
