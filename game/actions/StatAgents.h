#pragma once
// The analytics agents. BaseStatAgent does nothing; TTStatAgent sends each event, its parameters
// written as one JSON object, to the analytics service behind our own interface and swallows any
// failure of the service.
#include <map>
#include <memory>
#include <string>

#include "game/actions/CommercialServices.h"

namespace Marova {

using StatParams = std::map<std::string, std::string>;

class BaseStatAgent {
public:
    virtual ~BaseStatAgent() = default;
    virtual void Init() {}
    virtual void LogEvent(const std::string& eventName, const StatParams& eventParams) {}
};

class TTStatAgent : public BaseStatAgent {
public:
    static constexpr const char* Channel = "taptap";
    static constexpr const char* GameVersion = "gameVersion";

    TTStatAgent(std::shared_ptr<IAnalyticsService> service, std::string clientId)
        : service_(std::move(service)), clientId_(std::move(clientId)) {}

    // Where the desktop's analytics file goes: the save folder (the host calls it once it knows it).
    static void SetSaveFolder(std::string folder);

    void Init() override;
    void LogEvent(const std::string& eventName, const StatParams& eventParams) override;

private:
    std::shared_ptr<IAnalyticsService> service_;
    std::string clientId_;
};

}  // namespace Marova
