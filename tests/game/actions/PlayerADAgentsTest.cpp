/*
 * Runs rewarded-ad requests through PlayerADAgents and checks when the reward is granted, which
 * tips and forms appear, what analytics receives and how often a video is loaded. AdWorld installs
 * a local video service and a recorder as the global services, starts the agents and then
 * alternates world frames with ad ticks. Requests are made directly, and time moves only inside
 * Run, so a check placed before Run sees what happened at once. The last test uses a plain UiWorld
 * instead and reads back the file written by the JSON lines sink.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/UiWorld.h"
#include "engine/ui/Selectable.h"
#include "framework/base/BaseComponent.h"
#include "game/actions/ActionTypes.h"
#include "game/actions/LocalCommercialServices.h"
#include "game/actions/PlayerADAgents.h"
#include "game/actions/UIRewardVideoForm.h"
#include "game/shell/AssetUtility.h"
#include "game/ui/UITips.h"

using namespace Marova;

namespace {

class RecordingAnalytics : public IAnalyticsService {
public:
    std::vector<std::pair<std::string, std::string>> events;
    bool Init(const AnalyticsInit&) override { return true; }
    bool SendEvent(std::string_view name, std::string_view params) override {
        // Builds owned strings from the two views, since the text behind them need not outlive the
        // call.
        events.emplace_back(name, params);
        return true;
    }
};

// A headless world with the local video service (1 s videos) and recorded analytics.
struct AdWorld : test::UiWorld {
    // Shared with the global services, so a test can still change the fill or read the load count
    // after the handover.
    std::shared_ptr<LocalRewardVideoService> video = std::make_shared<LocalRewardVideoService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    PlayerADAgents ad;
    int granted = 0;

    // The order matters: editor mode, fill and the services are all in place before Start, which
    // picks the agents and leads to the first load. With fill off, that first load already fails.
    explicit AdWorld(bool editorMode = false, bool fill = true) {
        RegisterActionTypes(world.Registry());
        LoadDictionaries();
        if (editorMode) {
            auto* base = world.CreateGameObject("Base")->AddComponent<framework::BaseComponent>();
            base->SetEditorResourceMode(true);
            // A global raw pointer to a component of this world, so the destructor resets it along
            // with the services.
            GameEntry::Base = base;
        }
        video->SetFill(fill);
        video->SetVideoSeconds(1);
        SetGameCommercialServices({video, analytics, nullptr});
        ad.Start();
    }
    ~AdWorld() {
        SetGameCommercialServices({});
        GameEntry::Base = nullptr;
    }
    // Counts grants only: a call with false leaves the number unchanged. The counter is captured
    // by reference and has to outlive the request.
    RewardAdCallback Counter(int& n) {
        return [&n](bool ok) { n += ok ? 1 : 0; };
    }
    // Frames with the dispatcher's ad hook after each.
    void Run(double seconds) {
        // The small slack keeps rounding in the summed frame times from adding one more frame.
        const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
        while (engine::Time::TimeSinceStart() < end) {
            Frame();
            ad.Tick(1.0f / 60);
        }
    }
    std::vector<std::string> Tips() {
        // Returns the text of each UITips form in the UI, so comparing with a one-element list
        // also proves that no second tip was shown.
        std::vector<framework::UIForm*> forms;
        ui->GetUIForms(AssetUtility::GetUIFormAsset("UITips"), forms);
        std::vector<std::string> texts;
        for (auto* f : forms)
            if (auto* t = dynamic_cast<UITips*>(f->Logic())) texts.push_back(t->Params().tips);
        return texts;
    }
    UIRewardVideoForm* VideoForm() {
        framework::UIForm* f = ui->GetUIForm(AssetUtility::GetUIFormAsset(LocalRewardVideoService::FormAssetName));
        // A form that exists but is not open counts as absent, so tests can use null to mean that
        // the video is gone.
        return f && f->IsOpen() ? dynamic_cast<UIRewardVideoForm*>(f->Logic()) : nullptr;
    }
};

}  // namespace

TEST(PlayerADAgents, NotReadyShowsTheTipStartsALoadAndNeverCallsBack) {
    AdWorld w(false, /*fill*/ false);
    ASSERT_NE(dynamic_cast<CSJAdAgent*>(w.ad.adAgent.get()), nullptr);
    ASSERT_NE(dynamic_cast<TTStatAgent*>(w.ad.statAgent.get()), nullptr);
    const int loadsAtStart = w.video->Loads();  // the load after the service's start failed
    int calls = 0;
    w.ad.ShowRewardAD("CityRankUp", w.Counter(calls));
    // A refused request starts exactly one new load, and does so before any frame has run.
    EXPECT_EQ(w.video->Loads(), loadsAtStart + 1);
    ASSERT_EQ(w.analytics->events.size(), 1u);
    EXPECT_EQ(w.analytics->events[0].first, "CityRankUp");
    EXPECT_EQ(w.analytics->events[0].second, R"({"RewardAdReady":"False"})");
    // The tip is a form of its own and needs some frames before it can be found.
    w.Run(0.1);
    EXPECT_EQ(w.Tips(), std::vector<std::string>{"暂无广告"});

    // Once a load has succeeded the next request shows the video; the first one stays uncalled.
    w.video->SetFill(true);
    w.ad.ShowRewardAD("CityRankUp", w.Counter(calls));
    // The request above found nothing ready and only started a load. That load succeeds without a
    // frame in between, so it is the following request that plays the video.
    EXPECT_TRUE(w.ad.adAgent->IsRewardAdReady());
    w.ad.ShowRewardAD("CityRankUp", w.Counter(calls));
    EXPECT_EQ(w.analytics->events.back().second, R"({"RewardAdReady":"True"})");
    w.Run(0.1);
    EXPECT_NE(w.VideoForm(), nullptr);
    // Only 0.1 s of the 1 s video has run, so none of the three requests can have been granted.
    EXPECT_EQ(calls, 0);
}

TEST(PlayerADAgents, OfTwoRequestsOnlyTheSecondIsCalledBack) {
    AdWorld w;
    int first = 0, second = 0;
    w.ad.ShowRewardAD("ShipLineReward", w.Counter(first));
    w.ad.ShowRewardAD("ShipLineReward", w.Counter(second));
    // Both requests were made before any frame. 1.3 s is enough for opening the form and playing
    // one 1 s video, and that single viewing rewards the later request only.
    w.Run(1.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(PlayerADAgents, ClosingTheVideoEarlyGrantsNothingWatchingItOutGrantsOnce) {
    AdWorld w;
    int calls = 0;
    w.ad.ShowRewardAD("EquipDouble", w.Counter(calls));
    // Half of the 1 s video, so the close below comes before the reward is due.
    w.Run(0.5);
    ASSERT_NE(w.VideoForm(), nullptr);
    const int loads = w.video->Loads();
    // Goes through the real button in the form's hierarchy, so its name and its click wiring are
    // tested too.
    w.VideoForm()->GetTransform()->FindDeep("closeBtn")->GetGameObject()->GetComponent<engine::Button>()->Press();
    // Longer than the rest of the video, so a grant that was merely delayed would show up here.
    w.Run(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.VideoForm(), nullptr);
    EXPECT_EQ(w.video->Loads(), loads + 1);  // the next video is loaded after a close
    EXPECT_TRUE(w.ad.adAgent->IsRewardAdReady());

    w.ad.ShowRewardAD("EquipDouble", w.Counter(calls));
    w.Run(1.3);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(w.VideoForm(), nullptr);  // stays until the player closes it
    w.VideoForm()->closeClick();
    // The reward was already given when the video ran out, so closing the form afterwards must not
    // give it again.
    w.Run(1);
    EXPECT_EQ(calls, 1);
}

// Editor-resource mode and the scene's debug switch both grant at once, with the debug tip and no
// analytics event; only editor mode picks the fallback agents.
TEST(PlayerADAgents, DebugModesGrantAtOnceWithoutAnalytics) {
    for (bool editor : {true, false}) {
        AdWorld w(editor);
        // Set after Start has picked the agents, and only when editor mode is off, so each pass
        // has exactly one of the two switches on.
        w.ad.DEBUGMODE = !editor;
        EXPECT_EQ(dynamic_cast<CSJAdAgent*>(w.ad.adAgent.get()) == nullptr, editor);
        EXPECT_EQ(dynamic_cast<TTStatAgent*>(w.ad.statAgent.get()) == nullptr, editor);
        int calls = 0;
        w.ad.ShowRewardAD("FishGameDoubleAward", w.Counter(calls));
        // Checked before any frame has run; the second check after Run shows that no later grant
        // follows.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(w.analytics->events.empty());
        w.Run(0.1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(w.Tips(), std::vector<std::string>{"Dubug:广告奖励"});
        EXPECT_EQ(w.VideoForm(), nullptr);
    }
}

TEST(PlayerADAgents, AnalyticsSinkWritesOneJsonLinePerEventWithoutServiceIds) {
    test::UiWorld w;
    // The save folder is static, so it is set before the sink writes and cleared once the events
    // are logged.
    TTStatAgent::SetSaveFolder(w.saveDir.string());
    const std::string clientId = "CLIENT0123456789AB";
    TTStatAgent agent(std::make_shared<JsonLinesAnalyticsSink>(), clientId);
    agent.Init();
    agent.LogEvent("ADMaterial_Coral", {{"RewardAdReady", "True"}});
    // An event without parameters must still be written with a params object, as the loop below
    // requires.
    agent.LogEvent("TaskMore_3", {});
    TTStatAgent::SetSaveFolder({});

    // The agent is still alive here, so each line must already be in the file when LogEvent
    // returns.
    std::ifstream in(w.saveDir / JsonLinesAnalyticsSink::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Fatal on a wrong count, because the loop uses the line's index to read the two expected
    // names.
    ASSERT_EQ(lines.size(), 2u);
    const char* names[] = {"ADMaterial_Coral", "TaskMore_3"};
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::json::Document doc;
        ASSERT_TRUE(engine::json::Parse(lines[i], doc, nullptr)) << lines[i];
        EXPECT_EQ(engine::json::GetString(doc, "event", ""), names[i]);
        ASSERT_TRUE(doc.HasMember("params") && doc["params"].IsObject());
        // The agent was given this id, but it must not appear anywhere in the raw line, whatever
        // the field.
        EXPECT_EQ(lines[i].find(clientId), std::string::npos);
    }
    engine::json::Document first;
    ASSERT_TRUE(engine::json::Parse(lines[0], first, nullptr));
    EXPECT_STREQ(first["params"]["RewardAdReady"].GetString(), "True");
}
