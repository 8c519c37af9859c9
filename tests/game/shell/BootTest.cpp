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
#include "tests/game/shell/ShellTestAssets.h"

using namespace Marova;
namespace fs = std::filesystem;

namespace {

// The game as the runner boots it, in this process, so a test can look inside.
struct BootedGame {
    engine::World world;
    std::unique_ptr<marova::app::GameHost> host = marova::app::CreateGameHost();
    std::int64_t frame = 0;

    explicit BootedGame(const fs::path& assets, const std::string& name) {
        marova::app::Options o;
        o.headless = true;
        o.assetsDir = assets.string();
        o.saveDir = (fs::temp_directory_path() / ("marova-shell-save-" + name)).string();
        fs::remove_all(o.saveDir);
        o.lang = "English";
        std::string err;
        EXPECT_TRUE(host->Boot(o, world, err)) << err;
    }
    ~BootedGame() { host->Shutdown(); }
    void Step() {
        world.Frame(1 / 60.0f);
        ++frame;
    }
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
        for (int i = 0; i < maxFrames && !In<T>(); ++i) Step();
        return In<T>();
    }
};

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
    EXPECT_EQ(preload->m_LoadedFlag.size(), 22u);

    // Subscribed after the procedure, so this handler runs after the procedure's own.
    std::int64_t lastSuccessFrame = -1;
    bool changedInsideHandler = false;
    auto onSuccess = [&](void*, const framework::GameEventArgs&) {
        lastSuccessFrame = game.frame;
        changedInsideHandler |= !game.In<ProcedurePreload>();
    };
    GameEntry::Event->Subscribe(LoadDataTableSuccessEventArgs::EventId(), onSuccess);
    GameEntry::Event->Subscribe(LoadDictionarySuccessEventArgs::EventId(), onSuccess);
    std::int64_t loadingFrame = -1;
    for (int i = 0; i < 20 && loadingFrame < 0; ++i) {
        game.Step();
        if (!game.In<ProcedurePreload>()) loadingFrame = game.frame - 1;  // the frame just run
    }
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
    ASSERT_FALSE(preload->m_LoadedFlag.at(asset));
    int other = 0;
    auto fire = [&](void* userData) {
        auto* e = LoadDataTableSuccessEventArgs::Acquire();
        e->dataTableAssetName = asset;
        e->userData = userData;
        GameEntry::Event->FireNow(nullptr, e);
    };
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
    for (int i = 0; i < 30 && !game.host->StartFormOpen(); ++i) game.Step();
    ASSERT_TRUE(game.host->StartFormOpen());
    EXPECT_EQ(*game.host->OpenForms(), std::vector<std::string>{"UIStartForm"});  // the splash was closed
    int starts = 0;
    GameEntry::Event->Subscribe(StartGameEventArgs::EventId(), [&](void*, const framework::GameEventArgs&) { ++starts; });
    std::string err;
    ASSERT_TRUE(marova::app::ClickFormObject(game.world, "UIStartForm/startBtn", err)) << err;
    EXPECT_EQ(starts, 0);  // queued
    game.Step();
    EXPECT_EQ(starts, 1);
    for (int i = 0; i < 30; ++i) game.Step();  // the start form fades out
    EXPECT_EQ(*game.host->OpenForms(), std::vector<std::string>{"UIMainForm"});
}

// A table file cut short, or one whose first row claims more bytes than the file has.
TEST(Boot, ACorruptTableStopsTheBootWithTheFailureOnTheSplash) {
    struct Case {
        const char* name;
        void (*breakIt)(std::string& bytes);
    } cases[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() / 2); }},
        {"length-past-end", [](std::string& b) { b.replace(0, 1, "\xff\xff\x7f", 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path assets = shelltest::MakeAssetCopy(std::string("corrupt-") + c.name);
        fs::path table = assets / "Assets/Main/DataTables/Monster.bytes";
        std::string bytes = shelltest::ReadFile(table);
        c.breakIt(bytes);
        std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes;

        LogCapture log;
        BootedGame game(assets, std::string("corrupt-") + c.name);
        for (int i = 0; i < 120; ++i) {
            game.Step();
            ASSERT_FALSE(game.host->StartFormOpen());
        }
        EXPECT_TRUE(game.In<ProcedurePreload>());
        EXPECT_TRUE(log.Has("load failed: data table Assets/Main/DataTables/Monster.bytes"));
        auto* splash = GameEntry::UI->GetUIForm(AssetUtility::GetUIFormAsset("UISplashForm"));
        ASSERT_NE(splash, nullptr);
        engine::Transform* line = splash->GetGameObject()->GetTransform()->FindDeep("failText");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetGameObject()->GetComponent<engine::Text>()->GetText(),
                  "load failed: Assets/Main/DataTables/Monster.bytes");
    }
}
