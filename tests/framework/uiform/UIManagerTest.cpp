/*
 * Runs a UIManager inside a real world, with templates written to a test folder. OpenUIForm
 * returns a serial id at once and the form appears during a later Frame(), whereas closing and
 * refocusing take effect in the call itself. The form logics record what the manager tells them,
 * in a shared hook log and in their own counters, and the tests compare those records with the
 * expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/AssetFolder.h"
#include "engine/scene/World.h"
#include "framework/base/LogicRegistry.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/uiform/UIManager.h"

namespace {

using framework::UIForm;
using framework::UIFormLogic;
using framework::UserData;

// The manager creates the logic objects itself, so they report through this shared list. The
// fixture clears it, as entries of an earlier test would otherwise break the exact comparisons.
std::vector<std::string> gHooks;

// Named in its template ("components": [{"type": "UITestMenu"}]).
class UITestMenu : public UIFormLogic {
    MAROVA_COMPONENT(UITestMenu)
public:
    // These live as long as the logic object, so they carry over when a pooled form is opened
    // again; depth and groupDepth keep the last values reported.
    int inits = 0, updates = 0, depth = 0, groupDepth = 0;
    void OnInit(UserData*) override { ++inits; }
    void OnOpen(UserData*) override { gHooks.push_back("Menu.Open"); }
    void OnClose(bool, UserData*) override { gHooks.push_back("Menu.Close"); }
    void OnPause() override { gHooks.push_back("Menu.Pause"); }
    void OnResume() override { gHooks.push_back("Menu.Resume"); }
    void OnCover() override { gHooks.push_back("Menu.Cover"); }
    void OnReveal() override { gHooks.push_back("Menu.Reveal"); }
    void OnRecycle() override { gHooks.push_back("Menu.Recycle"); }
    // Counted instead of logged, because a line per frame would swamp the hook sequences that the
    // tests compare exactly.
    void OnUpdate(float, float) override { ++updates; }
    void OnDepthChanged(int g, int d) override {
        groupDepth = g;
        depth = d;
    }
};

// Found through the logic registry under the asset's name.
class UITestTips : public UIFormLogic {
    MAROVA_COMPONENT(UITestTips)
public:
    // This logic logs no hooks, so gHooks shows only what happens to the menu, even while a tips
    // form covers it.
    int depth = 0, groupDepth = 0;
    void OnDepthChanged(int g, int d) override {
        groupDepth = g;
        depth = d;
    }
};

// Member order matters: the folder must exist before its Root() is handed to the resource manager.
// The world owns the systems, and the raw pointers are valid only as long as it lives.
struct UIFixture : ::testing::Test {
    framework::test::AssetFolder assets;
    engine::World world;
    framework::EventManager* events = world.AddSystem(std::make_unique<framework::EventManager>());
    framework::ResourceManager* resources =
        world.AddSystem(std::make_unique<framework::ResourceManager>(assets.Root()));
    framework::UIManager* ui = world.AddSystem(std::make_unique<framework::UIManager>());
    const std::string menu = "Assets/Main/UI/UIForms/UITestMenu.json";
    const std::string tips = "Assets/Main/UI/UIForms/UITestTips.json";

    UIFixture() {
        gHooks.clear();
        // The two logics take different routes: the menu's template names its component, so the
        // world's registry must know the type, while the tips template lists none and relies on
        // the logic registry.
        world.Registry().Register<UITestMenu>();
        framework::LogicRegistry::Register<UITestTips>();
        assets.Write(menu, R"({"name":"UITestMenu","components":[{"type":"UITestMenu"}]})");
        assets.Write(tips, R"({"name":"UITestTips"})");
        // The deeper group is added first, so a correct drawing order has to come from the depth
        // and not from the order of adding.
        ui->AddUIGroup("AD", 2);
        ui->AddUIGroup("Default", 1);
    }
    void Frame() { world.Frame(1.f / 60); }
    // The serial must belong to a form that has finished loading, since the result is
    // dereferenced, and T must be its real logic type because the cast is unchecked.
    template <class T>
    T* LogicOf(int serial) {
        return static_cast<T*>(ui->GetUIForm(serial)->Logic());
    }
};

TEST_F(UIFixture, OpenIsAsynchronousWithCountingSerialIdsAndSingleInstanceChecks) {
    int a = ui->OpenUIForm(menu, "Default");
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(ui->IsLoadingUIForm(menu));
    EXPECT_FALSE(ui->HasUIForm(menu));
    Frame();
    EXPECT_FALSE(ui->IsLoadingUIForm(menu));
    ASSERT_TRUE(ui->HasUIForm(menu));
    UIForm* f = ui->GetUIForm(a);
    EXPECT_EQ(f, ui->GetUIForm(menu));
    EXPECT_EQ(f->Group(), ui->GetUIGroup("Default"));
    EXPECT_EQ(f->GetTransform()->Parent()->GetGameObject(), ui->GetUIGroup("Default")->Root());
    // Serial ids count up from 1, which leaves 0 free to report a failed open, here for an unknown
    // group.
    EXPECT_EQ(ui->OpenUIForm(tips, "Default"), 2);
    EXPECT_EQ(ui->OpenUIForm(tips, "NoGroup"), 0);
}

TEST_F(UIFixture, DepthFollowsGroupsAndStackingOrder) {
    int m = ui->OpenUIForm(menu, "Default");
    int t1 = ui->OpenUIForm(tips, "AD");
    Frame();
    // The same asset is already open in "AD"; this second open gives a separate form with its own
    // depth.
    int t2 = ui->OpenUIForm(tips, "Default");
    Frame();
    EXPECT_EQ(LogicOf<UITestMenu>(m)->groupDepth, 1);
    EXPECT_EQ(LogicOf<UITestTips>(t1)->groupDepth, 2);
    EXPECT_EQ(LogicOf<UITestMenu>(m)->depth, 1);   // bottom of "Default"
    EXPECT_EQ(LogicOf<UITestTips>(t2)->depth, 2);  // opened later: on top
    EXPECT_EQ(ui->GetUIGroup("Default")->CurrentUIForm(), ui->GetUIForm(t2));
    // Group roots are ordered by depth, so "AD" draws above "Default".
    EXPECT_LT(ui->GetUIGroup("Default")->Root()->GetTransform()->GetSiblingIndex(),
              ui->GetUIGroup("AD")->Root()->GetTransform()->GetSiblingIndex());
    // Refocusing moves the menu from the bottom to the top of its two-form group, so its depth
    // goes from 1 to 2.
    ui->RefocusUIForm(ui->GetUIForm(m));
    EXPECT_EQ(LogicOf<UITestMenu>(m)->depth, 2);
}

TEST_F(UIFixture, CloseReturnsTheFormToThePoolForReuse) {
    int a = ui->OpenUIForm(menu, "Default");
    Frame();
    UIForm* first = ui->GetUIForm(a);
    ASSERT_TRUE(ui->CloseUIForm(a));
    EXPECT_FALSE(ui->HasUIForm(menu));
    EXPECT_EQ(ui->PooledCount(), 1);
    // The pooled form is kept but inactive, so the pointer can still be compared after the next
    // open.
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    int b = ui->OpenUIForm(menu, "AD");
    Frame();
    EXPECT_EQ(ui->GetUIForm(b), first);
    EXPECT_EQ(first->Group(), ui->GetUIGroup("AD"));
    EXPECT_EQ(LogicOf<UITestMenu>(b)->inits, 1);
    // Closing undoes opening in reverse, Cover and Pause before Close, and the reopened form runs
    // through the opening hooks again without a second OnInit.
    EXPECT_EQ(gHooks,
              (std::vector<std::string>{"Menu.Open", "Menu.Resume", "Menu.Reveal", "Menu.Cover", "Menu.Pause",
                                        "Menu.Close", "Menu.Recycle", "Menu.Open", "Menu.Resume", "Menu.Reveal"}));
}

TEST_F(UIFixture, PauseCoveredFormPausesThoseBelowAndCoverOnlyCovers) {
    int m = ui->OpenUIForm(menu, "Default");
    Frame();
    // Drops the menu's own opening hooks, so the lists below show only what the tips form causes.
    gHooks.clear();
    int t = ui->OpenUIForm(tips, "Default", 0, /*pauseCoveredUIForm=*/false);
    Frame();
    EXPECT_EQ(gHooks, (std::vector<std::string>{"Menu.Cover"}));
    EXPECT_GT(LogicOf<UITestMenu>(m)->updates, 0);
    // No frame follows: the menu is revealed within the close call. It was never paused, so no
    // Resume appears.
    ui->CloseUIForm(t);
    EXPECT_EQ(gHooks, (std::vector<std::string>{"Menu.Cover", "Menu.Reveal"}));
    gHooks.clear();
    ui->OpenUIForm(tips, "Default", 0, /*pauseCoveredUIForm=*/true);
    Frame();
    EXPECT_EQ(gHooks, (std::vector<std::string>{"Menu.Cover", "Menu.Pause"}));
    EXPECT_TRUE(ui->GetUIForm(m)->IsPaused());
    int updates = LogicOf<UITestMenu>(m)->updates;
    Frame();
    EXPECT_EQ(LogicOf<UITestMenu>(m)->updates, updates);  // paused forms do not update
}

TEST_F(UIFixture, ClosingWhileLoadingCancelsAndMissingTemplatesFail) {
    int a = ui->OpenUIForm(menu, "Default");
    EXPECT_TRUE(ui->CloseUIForm(a));
    // Called before the next open, so the request for Nope.json is not cancelled with the others
    // and can report its failure.
    ui->CloseAllLoadingUIForms();
    std::vector<std::string> failures;
    // The first callback slot stays empty and only the failure one is given; it must run once,
    // with the asset path, during the frame below.
    ui->OpenUIForm(
        "Assets/Main/UI/UIForms/Nope.json", "Default", 0, false, nullptr,
        {nullptr, [&](int, const std::string& asset, const std::string&, UserData*) { failures.push_back(asset); }});
    Frame();
    EXPECT_FALSE(ui->HasUIForm(menu));
    EXPECT_EQ(failures, (std::vector<std::string>{"Assets/Main/UI/UIForms/Nope.json"}));
}

}  // namespace
