/*
 * Stands in for the outside services on the local machine. The loader answers each request at once
 * with a placeholder video or a "no fill" error; showing the video opens a form in the ad group,
 * and the form's completion and close callbacks are turned into the listener calls a real video
 * would make. Analytics events are appended to a file in the save folder, one JSON object per
 * line.
 */
#include "game/actions/LocalCommercialServices.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "framework/json/JsonWriter.h"
#include "framework/uiform/UIManager.h"
#include "game/actions/UIRewardVideoForm.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIExtension.h"

namespace Marova {

namespace {

// One placeholder video: shown as the form, reports to its listeners while it is loaded.
class LocalRewardVideo final : public IRewardVideoAd, public std::enable_shared_from_this<LocalRewardVideo> {
public:
    explicit LocalRewardVideo(float seconds) : seconds_(seconds) {}

    // Counted from the moment of the call, so the stamp stays 3600 ahead and the placeholder does
    // not run out.
    std::int64_t GetExpirationTimestamp() const override { return UtilsUtility::getUnixTime() + 3600; }
    bool IsPreloaded() const override { return true; }
    void SetRewardAdInteractionListener(IRewardAdInteractionListener* l) override { listener_ = l; }
    void SetAgainRewardAdInteractionListener(IRewardAdInteractionListener* l) override { againListener_ = l; }
    // The form may still be open at this point; its later callbacks then find no listener and
    // report nothing.
    void Dispose() override {
        listener_ = nullptr;
        againListener_ = nullptr;
    }

    void ShowRewardVideoAd() override {
        if (showing_) return;  // the form is up already
        framework::UIManager* ui = GameEntry::UI;
        auto params = std::make_shared<RewardVideoParams>();
        params->seconds = seconds_;
        // The form's callbacks hold only a weak reference, so an open form does not keep a dropped
        // video alive, and a callback that comes too late does nothing.
        std::weak_ptr<LocalRewardVideo> weak = weak_from_this();
        params->onComplete = [weak] {
            if (auto self = weak.lock()) self->Completed();
        };
        params->onClose = [weak] {
            if (auto self = weak.lock()) self->Closed();
        };
        int serial = 0;
        // Set before OpenUIForm because a refused request can report its failure inside that call,
        // and Closed ignores anything that comes while showing_ is false.
        showing_ = true;
        if (ui) {
            framework::OpenUIFormCallbacks keep;
            // The form is given only the raw pointer params.get(), so both callbacks capture the
            // shared_ptr to keep the parameters alive while the request holds them. The success
            // callback has no other job.
            keep.success = [params](framework::UIForm*, float, framework::UserData*) {};
            keep.failure = [params](int, const std::string&, const std::string& error, framework::UserData*) {
                engine::Log::Error("reward video form: " + error);
                // Treats a form that failed to load as a closed video, so the listener gets its
                // OnAdClose and the agent can move on to the next one.
                params->onClose();
            };
            serial = ui->OpenUIForm(AssetUtility::GetUIFormAsset(LocalRewardVideoService::FormAssetName),
                                    UIExtension::AdGroupName, Constant::AssetPriority::UIFormAsset, false, params.get(),
                                    std::move(keep));
        }
        // Also reached without a UI manager, when serial was never assigned.
        if (serial == 0) {
            engine::Log::Error("reward video: the form " + std::string(LocalRewardVideoService::FormAssetName) +
                               " could not be opened in group AD");
            auto self = shared_from_this();
            if (listener_) listener_->OnVideoError();
            Closed();
            return;
        }
        // Reported once the request is accepted; the form's template may still be loading.
        if (listener_) listener_->OnAdShow();
    }

private:
    void Completed() {
        auto self = shared_from_this();
        if (listener_) listener_->OnVideoComplete();
        // listener_ is tested again because OnVideoComplete may have led to Dispose, which clears
        // it.
        if (listener_) listener_->OnRewardVerify(true, 1, "reward");
    }
    void Closed() {
        // Lets one showing report at most one close: a refused open can arrive here from the
        // failure callback and again from the serial == 0 branch.
        if (!showing_) return;
        auto self = shared_from_this();  // the listener may drop its last reference
        showing_ = false;
        if (listener_) listener_->OnAdClose();
    }

    float seconds_;
    bool showing_ = false;
    IRewardAdInteractionListener* listener_ = nullptr;
    IRewardAdInteractionListener* againListener_ = nullptr;
};

class LocalAdNative final : public IAdNative {
public:
    explicit LocalAdNative(std::shared_ptr<LocalRewardVideoService::State> state) : state_(std::move(state)) {}
    void LoadRewardVideoAd(const AdSlot&, IRewardVideoAdListener* listener) override {
        // Counts every request, including those that get no fill or have no listener.
        ++state_->loads;
        if (!listener) return;
        if (!state_->fill) {
            listener->OnError(20001, "no fill");
            return;
        }
        // The listener is called before this method returns, so after CSJAdAgent::LoadRewardAd the
        // agent already has its video. The length is fixed here; a later change of videoSeconds
        // applies from the next load.
        listener->OnRewardVideoAdLoad(std::make_shared<LocalRewardVideo>(state_->videoSeconds));
    }

private:
    std::shared_ptr<LocalRewardVideoService::State> state_;
};

// One folder for the whole process, empty until SetSaveFolder is called; until then FilePath
// returns an empty path and SendEvent returns false.
std::string& SaveFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::unique_ptr<IAdNative> LocalRewardVideoService::CreateAdNative() {
    return std::make_unique<LocalAdNative>(state_);
}

void LocalRewardVideoService::Init(const CommercialConfig&, InitCallback done) {
    if (done) done(true, "local reward video");
}

void JsonLinesAnalyticsSink::SetSaveFolder(std::string folder) {
    SaveFolder() = std::move(folder);
}

std::string JsonLinesAnalyticsSink::FilePath() {
    const std::string& folder = SaveFolder();
    if (folder.empty()) return {};
    // "saves" and "saves/" both give "saves/" followed by FileName.
    return folder.back() == '/' ? folder + FileName : folder + "/" + FileName;
}

bool JsonLinesAnalyticsSink::Init(const AnalyticsInit&) {
    return true;
}

bool JsonLinesAnalyticsSink::SendEvent(std::string_view eventName, std::string_view paramsJson) {
    const std::string path = FilePath();
    if (path.empty()) return false;
    framework::json::JsonWriter w;
    // paramsJson is inserted unquoted and must already be a valid JSON object, or the line is not
    // valid JSON. Empty parameters for an event "login" give
    // {"event":"login","params":{},"time":...}.
    w.StartObject().Member("event", eventName).Key("params").Raw(paramsJson.empty() ? "{}" : paramsJson);
    w.Member("time", static_cast<std::int64_t>(UtilsUtility::getUnixTime())).EndObject();
    // Append mode keeps earlier events and creates a missing file; binary mode keeps '\n' a single
    // byte on Windows too.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        engine::Log::Error("analytics: cannot append to " + path);
        return false;
    }
    std::string_view line = w.View();
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    std::fclose(f);
    return ok;
}

}  // namespace Marova
