#pragma once
// The desktop's stand-ins for the outside services. The rewarded video is a placeholder form in
// the "AD" group that counts a few seconds down (the reward is verified when it reaches zero; a
// close before that earns nothing). Analytics events are appended as JSON lines to a file in the
// save folder. The crash reporter keeps nothing.
#include <memory>
#include <string>

#include "game/actions/CommercialServices.h"

namespace Marova {

class LocalRewardVideoService final : public IAdService {
public:
    static constexpr float DefaultVideoSeconds = 5;
    static constexpr const char* FormAssetName = "UIRewardVideo";

    void RequestPermissionIfNecessary() override {}
    std::unique_ptr<IAdNative> CreateAdNative() override;
    void Init(const CommercialConfig& config, InitCallback done) override;

    // Whether a load finds a video (off: every load answers "no fill").
    void SetFill(bool fill) { state_->fill = fill; }
    void SetVideoSeconds(float seconds) { state_->videoSeconds = seconds; }
    int Loads() const { return state_->loads; }

    struct State {
        bool fill = true;
        float videoSeconds = DefaultVideoSeconds;
        int loads = 0;
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Writes {"event": name, "params": {...}, "time": unix seconds} lines to <save folder>/analytics.jsonl.
class JsonLinesAnalyticsSink final : public IAnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // The save folder's path (the host sets it; the run's save folder until then unset: nothing written).
    static void SetSaveFolder(std::string folder);
    static std::string FilePath();

    bool Init(const AnalyticsInit& init) override;
    bool SendEvent(std::string_view eventName, std::string_view paramsJson) override;
};

class LocalCrashReporter final : public ICrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Init(const std::string&) override {}
};

}  // namespace Marova
