/*
 * Boots the whole game headless inside the test process and follows it from preloading to the main
 * form, both when all goes well and when an asset is damaged. Each test makes its own copy of the
 * assets and its own save folder, then steps the world frame by frame until the procedure or form
 * it needs is reached. Game state is read through the GameEntry members, which the boot fills, so
 * they are used only while a booted game is alive.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/GameHost.h"
#include "app/runner/ScriptInputs.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/uiform/UIManager.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/LoadEvents.h"
#include "game/shell/ProcedureLaunch.h"
#include "game/shell/ProcedureMain.h"
#include "game/shell/ProcedurePreload.h"
#include "game/shell/UISplashForm.h"
#include "game/ui/UIExtension.h"
#include "engine/ui/Image.h"
#include "tests/game/shell/ShellTestAssets.h"

using namespace Marova;
namespace fs = std::filesystem;

namespace {

// The game as the runner boots it, in this process, so a test can look inside.
struct BootedGame {
    // Declared before the host so that it is destroyed after it, and it is still alive when the
    // destructor shuts the host down.
    engine::World world;
    std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
    std::int64_t frame = 0;

    explicit BootedGame(const fs::path& assets, const std::string& name) {
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = assets.string();
        o.saveDir = marova::test::TempPath("marova-shell-save-" + name).string();
        // An earlier run may have left a save here. Removing it makes each boot start without
        // progress, and the name keeps the tests apart.
        fs::remove_all(o.saveDir);
        shelltest::RemoveAtExit(o.saveDir);
        o.lang = "English";
        std::string err;
        // A constructor cannot use ASSERT, which returns a value, so a failed boot is recorded and
        // the test carries on.
        EXPECT_TRUE(host->Boot(o, world, err)) << err;
    }
    ~BootedGame() { host->Shutdown(); }
    // The counter goes up after the frame has run, so code called during a frame sees that frame's
    // own index, starting from 0.
    void Step() {
        world.Frame(1 / 60.0f);
        ++frame;
    }
    // Gives null when the world has no procedure manager, and In then answers false, since a cast
    // of null is null.
    framework::ProcedureBase* Current() const {
        auto* procedures = world.GetSystem<framework::ProcedureManager>();
        return procedures ? procedures->CurrentProcedure() : nullptr;
    }
    template <class T>
    bool In() const {
        return dynamic_cast<T*>(Current()) != nullptr;
    }
    template <class T>
    bool RunUntil(int maxFrames) {
        // The test comes before the step, so no frame is run when the procedure is already
        // current, and none beyond the one that reaches it.
        for (int i = 0; i < maxFrames && !In<T>(); ++i) Step();
        return In<T>();
    }
};

// Collects log lines for as long as it lives. The listener holds a pointer to this object, so the
// object must stay where it was built and not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    int handle = engine::Log::AddListener([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    ~LogCapture() { engine::Log::RemoveListener(handle); }
    bool Has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(Preload, ChangesToLoadingInTheUpdateAfterTheLastSuccess) {
    BootedGame game(shelltest::MakeAssetCopy("order"), "order");
    ASSERT_TRUE(game.RunUntil<ProcedurePreload>(10));
    auto* preload = GameEntry::Procedure->GetProcedure<ProcedurePreload>();
    // All 22 flags exist as soon as preloading is current, before the loads have reported. The
    // same count at the end shows that no load added an entry of its own.
    EXPECT_EQ(preload->m_LoadedFlag.size(), 22u);

    // Subscribed after the procedure, so this handler runs after the procedure's own.
    std::int64_t lastSuccessFrame = -1;
    bool changedInsideHandler = false;
    auto onSuccess = [&](void*, const framework::GameEventArgs&) {
        // Each success overwrites the frame, so the value left at the end belongs to the last one.
        lastSuccessFrame = game.frame;
        // A change made directly in the procedure's handler would already show here, as that
        // handler has run by now.
        changedInsideHandler |= !game.In<ProcedurePreload>();
    };
    GameEntry::Event->Subscribe(LoadDataTableSuccessEventArgs::EventId(), onSuccess);
    GameEntry::Event->Subscribe(LoadDictionarySuccessEventArgs::EventId(), onSuccess);
    std::int64_t loadingFrame = -1;
    for (int i = 0; i < 20 && loadingFrame < 0; ++i) {
        game.Step();
        if (!game.In<ProcedurePreload>()) loadingFrame = game.frame - 1;  // the frame just run
    }
    // The value is still -1 if no success was seen, and the frame comparison below would then mean
    // nothing.
    ASSERT_GE(lastSuccessFrame, 0);
    EXPECT_FALSE(changedInsideHandler);
    EXPECT_EQ(loadingFrame, lastSuccessFrame);  // one frame: the bus delivers, then the procedure updates
    EXPECT_EQ(preload->m_LoadedFlag.size(), 22u);
    for (const auto& [asset, loaded] : preload->m_LoadedFlag) EXPECT_TRUE(loaded) << asset;
}

TEST(Preload, ASuccessForAnotherRequesterLeavesTheFlagsAlone) {
    BootedGame game(shelltest::MakeAssetCopy("foreign"), "foreign");
    ASSERT_TRUE(game.RunUntil<ProcedurePreload>(10));
    auto* preload = GameEntry::Procedure->GetProcedure<ProcedurePreload>();
    const std::string asset = AssetUtility::GetDataTableAsset("Monster", true);
    // The asset must still be waiting, or the flag could not show which of the two events set it.
    ASSERT_FALSE(preload->m_LoadedFlag.at(asset));
    int other = 0;
    // FireNow delivers the event before it returns, so the flag can be checked straight after the
    // call with no frame in between.
    auto fire = [&](void* userData) {
        auto* e = LoadDataTableSuccessEventArgs::Acquire();
        e->dataTableAssetName = asset;
        e->userData = userData;
        GameEntry::Event->FireNow(nullptr, e);
    };
    // The asset name is right but the user data points elsewhere. The procedure must compare the
    // user data, or another requester's load would count as its own.
    fire(&other);
    EXPECT_FALSE(preload->m_LoadedFlag.at(asset));
    EXPECT_EQ(preload->m_LoadedFlag.size(), 22u);
    fire(preload);
    EXPECT_TRUE(preload->m_LoadedFlag.at(asset));
}

TEST(Boot, ReachesTheStartFormAndPressingStartOpensTheMainForm) {
    BootedGame game(shelltest::MakeAssetCopy("start"), "start");
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(20));
    // Every registry member was found on the launcher's object tree.
    const void* members[] = {GameEntry::Base, GameEntry::Config, GameEntry::DataNode, GameEntry::DataTable,
                             GameEntry::Debugger, GameEntry::Download, GameEntry::Entity, GameEntry::Event,
                             GameEntry::FileSystem, GameEntry::Fsm, GameEntry::Localization, GameEntry::Network,
                             GameEntry::ObjectPool, GameEntry::Procedure, GameEntry::Resource, GameEntry::Scene,
                             GameEntry::Setting, GameEntry::Sound, GameEntry::UI, GameEntry::WebRequest,
                             GameEntry::PlayerMaterial, GameEntry::PlayerEquip, GameEntry::PlayerHero,
                             GameEntry::PlayerCity, GameEntry::PlayerShipLane, GameEntry::BuildInfo,
                             GameEntry::PlayerAction, GameEntry::PlayerExchange, GameEntry::MapHexData, GameEntry::Shop,
                             GameEntry::HPBar, GameEntry::GatherBar, GameEntry::citySingBar, GameEntry::shopSignBar,
                             GameEntry::HexBar, GameEntry::GameBar, GameEntry::guideEnter, GameEntry::customBar,
                             GameEntry::dockSignBar, GameEntry::fightBar, GameEntry::adBar, GameEntry::task,
                             GameEntry::miniGame, GameEntry::bless};
    for (size_t i = 0; i < std::size(members); ++i) EXPECT_NE(members[i], nullptr) << "member " << i;
    // The main procedure is current before its form is up, so the start form gets up to 30 more
    // frames to open.
    for (int i = 0; i < 30 && !game.host->StartFormOpen(); ++i) game.Step();
    ASSERT_TRUE(game.host->StartFormOpen());
    EXPECT_EQ(*game.host->OpenForms(), std::vector<std::string>{"UIStartForm"});  // the splash was closed
    int starts = 0;
    GameEntry::Event->Subscribe(StartGameEventArgs::EventId(), [&](void*, const framework::GameEventArgs&) { ++starts; });
    std::string err;
    ASSERT_TRUE(marova::app::ClickFormObject(game.world, "UIStartForm/startBtn", err)) << err;
    // The click only puts the event in the queue. It is delivered during the next frame, so the
    // count changes after the step.
    EXPECT_EQ(starts, 0);  // queued
    game.Step();
    EXPECT_EQ(starts, 1);
    // Thirty frames of 1/60 s give the fade half a second.
    for (int i = 0; i < 30; ++i) game.Step();  // the start form fades out
    EXPECT_EQ(*game.host->OpenForms(), std::vector<std::string>{"UIMainForm"});
}

// A table file cut short, one whose first row claims more bytes than the file has, a missing
// dictionary and a missing main scene: each is named in the log and on the splash, and the game
// goes no further.
TEST(Boot, ALoadFailureStopsTheBootWithTheFailureOnTheSplash) {
    // One way to break the assets, and how far the boot then gets. A bad table or dictionary holds
    // it in preloading, while a missing scene is met only once the main procedure is current.
    struct Case {
        const char* name;
        const char* asset;
        const char* kind;
        void (*breakIt)(const fs::path& file);
        bool reachesMain;
    } cases[] = {
        {"truncated", "Assets/Main/DataTables/Monster.bytes", "data table",
         [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, false},
        {"length-past-end", "Assets/Main/DataTables/Monster.bytes", "data table",
         [](const fs::path& f) {
             std::string bytes = shelltest::ReadFile(f);
             // Only the first byte is replaced, by three others, so the rest of the file stays as
             // it was and just the leading length is wrong. The count of 3 is given so that
             // exactly these bytes go in.
             bytes.replace(0, 1, "\xff\xff\x7f", 3);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         },
         false},
        {"no-dictionary", "Assets/Main/Localization/English/ErrorCode.xml", "dictionary",
         [](const fs::path& f) { fs::remove(f); }, false},
        {"no-scene", "Assets/Main/Scenes/Main.json", "scene", [](const fs::path& f) { fs::remove(f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path assets = shelltest::MakeAssetCopy(std::string("broken-") + c.name);
        c.breakIt(assets / c.asset);

        // Created before the game, so it also hears what is logged during the boot, and it is
        // removed only after the game has shut down.
        LogCapture log;
        BootedGame game(assets, std::string("broken-") + c.name);
        // Checks every one of 120 frames, two seconds of game time, because a start form that
        // opened and closed again would be missed by one check at the end.
        for (int i = 0; i < 120; ++i) {
            game.Step();
            ASSERT_FALSE(game.host->StartFormOpen());
        }
        EXPECT_EQ(game.In<ProcedureMain>(), c.reachesMain);
        if (!c.reachesMain) {
            EXPECT_TRUE(game.In<ProcedurePreload>());
        }
        EXPECT_TRUE(log.Has(std::string("load failed: ") + c.kind + " " + c.asset));
        auto* splash = GameEntry::UI->GetUIForm(AssetUtility::GetUIFormAsset("UISplashForm"));
        ASSERT_NE(splash, nullptr);
        engine::Transform* line = splash->GetGameObject()->GetTransform()->FindDeep("failText");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->GetGameObject()->ActiveInHierarchy());
        // The splash shows the asset without its kind, while the log line above names both.
        EXPECT_EQ(line->GetGameObject()->GetComponent<engine::Text>()->GetText(), std::string("load failed: ") + c.asset);
    }
}

TEST(UISplashForm, TheBarFillsInTwoSecondsAndStartsOver) {
    // Without a main scene the splash stays open.
    fs::path assets = shelltest::MakeAssetCopy("splash");
    fs::remove(assets / "Assets/Main/Scenes/Main.json");
    BootedGame game(assets, "splash");
    for (int i = 0; i < 20; ++i) game.Step();
    auto* splash = UIExtension::GetUIForm<UISplashForm>(GameEntry::UI, EnumUIForm::UISplashForm);
    ASSERT_NE(splash, nullptr);
    engine::Image* bar = splash->ProgressImage();
    ASSERT_NE(bar, nullptr);
    // The frames already run have moved the bar, so it is set back to a known start.
    bar->SetFillAmount(0);
    // The form is updated by hand from here, with no world frames between. Over two seconds, 0.5 s
    // adds 0.25, the next 1.25 s adds 0.625 to make 0.875, and the last 0.25 s adds the missing
    // 0.125.
    splash->OnUpdate(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    splash->OnUpdate(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.875f);
    splash->OnUpdate(0.25f, 0.25f);  // reaches 1: starts over
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0);
}
