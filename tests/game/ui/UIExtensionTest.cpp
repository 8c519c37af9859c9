/*
 * Drives the UIExtension opening helpers and the tips they show, using the framework's UI manager
 * in a test world. An opening call hands back an optional serial: empty means nothing was opened,
 * otherwise the form can be fetched by that serial once some frames have loaded it. The tests
 * follow this path to check instance limits, sorting orders, tip lifetimes, texts and placement.
 * Tables, dictionary entries, sprites and anchors must be set up before the opening call that
 * depends on them.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/shell/AssetUtility.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UITips.h"

using namespace Marova;

namespace {

int OpenCount(framework::UIManager* ui, const std::string& asset) {
    std::vector<framework::UIForm*> forms;
    ui->GetUIForms(asset, forms);
    return static_cast<int>(forms.size());
}

}  // namespace

TEST(UIExtension, SingleInstanceFormOpensOnceEvenWhileLoading) {
    test::UiWorld w(true);
    const std::string asset = "Assets/Main/UI/UIForms/UISetForm.json";
    EXPECT_TRUE(UIExtension::OpenUIForm(w.ui, EnumUIForm::UISetForm).has_value());
    // The limit has to count a form from its request, not from the moment it is open, or two quick
    // calls would give two copies of the form.
    EXPECT_FALSE(UIExtension::OpenUIForm(w.ui, EnumUIForm::UISetForm).has_value());  // still loading
    w.Frames(2);
    EXPECT_EQ(OpenCount(w.ui, asset), 1);
    EXPECT_FALSE(UIExtension::OpenUIForm(w.ui, EnumUIForm::UISetForm).has_value());  // open
    EXPECT_TRUE(UIExtension::HasUIForm(w.ui, EnumUIForm::UISetForm));
    EXPECT_TRUE(UIExtension::HasUIForm(w.ui, EnumUIForm::UISetForm, "Default"));
    // Naming a group narrows the search to it; a group that does not exist gives false as well,
    // not an error.
    EXPECT_FALSE(UIExtension::HasUIForm(w.ui, EnumUIForm::UISetForm, "AD"));
    EXPECT_FALSE(UIExtension::HasUIForm(w.ui, EnumUIForm::UISetForm, "NoSuchGroup"));

    // Tips allow many instances; an id without a row opens nothing.
    EXPECT_TRUE(UIExtension::OpenTips(w.ui, std::string("a")).has_value());
    EXPECT_TRUE(UIExtension::OpenTips(w.ui, std::string("b")).has_value());
    EXPECT_FALSE(UIExtension::OpenUIForm(w.ui, EnumUIForm::UIMainMenuForm).has_value());
    w.Frames(2);
    EXPECT_EQ(OpenCount(w.ui, "Assets/Main/UI/UIForms/UITips.json"), 2);
}

TEST(UIExtension, FormsSortByGroupDepthAndPlace) {
    test::UiWorld w;
    // The confirmation dialog moved to the advertising group for this test.
    w.LoadTable("UIForm",
                "#\tId\tComment\tName\tUIGroupId\tAssetId\tAllowMultiInstance\tPauseCoveredUIForm\n"
                "\t1024\tc\tUIConfirmForm\t1002\t0\tFalse\tFalse\n"
                "\t1012\tt\tUITips\t1001\t0\tTrue\tFalse\n");
    auto confirm = UIExtension::OpenUIForm(w.ui, EnumUIForm::UIConfirmForm, ConfirmParams::getIns("x", "y", "z"));
    auto tip1 = UIExtension::OpenTips(w.ui, std::string("one"));
    // These frames let the first tip take its place before the second is requested, so which tip
    // is lower is settled.
    w.Frames(2);
    auto tip2 = UIExtension::OpenTips(w.ui, std::string("two"));
    w.Frames(2);
    ASSERT_TRUE(confirm && tip1 && tip2);
    framework::UIForm* c = w.ui->GetUIForm(*confirm);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Group()->Name(), "AD");
    auto depthOf = [&](int serial) {
        return static_cast<UGuiForm*>(w.ui->GetUIForm(serial)->Logic())->CachedCanvas()->SortingOrder();
    };
    // Sorting order is group depth times 10000 plus 100 for each place, counted from 1 at the
    // bottom of the group. The dialog gets 20100 and stays above both tips, at 10100 and 10200,
    // although it was opened first.
    EXPECT_EQ(depthOf(*confirm), 2 * 10000 + 100 * 1);
    EXPECT_EQ(depthOf(*tip1), 1 * 10000 + 100 * 1);  // bottom of "Default"
    EXPECT_EQ(depthOf(*tip2), 1 * 10000 + 100 * 2);  // on top of it
    // The group canvases keep whole groups in order.
    auto* ad = w.ui->GetUIGroup("AD")->Root()->GetComponent<engine::Canvas>();
    auto* def = w.ui->GetUIGroup("Default")->Root()->GetComponent<engine::Canvas>();
    EXPECT_EQ(ad->SortingOrder(), 20000);
    EXPECT_EQ(def->SortingOrder(), 10000);

    // Closing the lower tip moves the upper one down a place.
    w.ui->CloseUIForm(*tip1);
    // Read with no frame in between: closing renumbers the group at once, taking this tip from
    // 10200 to 10100.
    EXPECT_EQ(depthOf(*tip2), 1 * 10000 + 100 * 1);
}

TEST(UITips, ClosesAfterItsLifetimeWithoutFadingWhileRising) {
    test::UiWorld w;
    UITipParams p;
    p.tips = "Not enough materials";
    p.ttl = 0.5f;
    auto serial = UIExtension::OpenTips(w.ui, p);
    ASSERT_TRUE(serial);
    w.Frame();  // loads and opens
    framework::UIForm* form = w.ui->GetUIForm(*serial);
    ASSERT_NE(form, nullptr);
    auto* tips = static_cast<UITips*>(form->Logic());
    // Taken after the opening frame, as the tip has no position to measure before it is loaded.
    const float startY = tips->GetTransform()->Position().y;
    w.RunFor(0.45);
    ASSERT_TRUE(form->IsOpen());
    const float y = tips->GetTransform()->Position().y;
    // The 20-unit margins at both ends show the tip partway through its rise, neither still at its
    // start nor already at RiseDistance.
    EXPECT_GT(y, startY + 20);
    EXPECT_LT(y, startY + UITips::RiseDistance - 20);
    EXPECT_GT(tips->CanvasGroup()->alpha, 0.99f);  // faded in, never faded out
    // Brings the total to 0.55 s, just past the 0.5 s lifetime; the checks above, at 0.45 s, fell
    // just before it.
    w.RunFor(0.1);
    EXPECT_FALSE(form->IsOpen());

    // The rank-up tip lives 2.5 s.
    auto rank = UIExtension::OpenRankUpTips(w.ui, std::nullopt, "Weapon", "1", "2");
    ASSERT_TRUE(rank);
    w.Frame();
    framework::UIForm* rankForm = w.ui->GetUIForm(*rank);
    ASSERT_NE(rankForm, nullptr);
    w.RunFor(2.4);
    EXPECT_TRUE(rankForm->IsOpen());
    w.RunFor(0.15);
    EXPECT_FALSE(rankForm->IsOpen());
}

TEST(UITips, StyleTextAndBackgroundSize) {
    test::UiWorld w;
    w.LoadDictionaries();
    UITipParams p;
    p.tips = "Hello there";
    p.style = UITipStyle::Bubble;
    auto serial = UIExtension::OpenTips(w.ui, p);
    // An error code without a text shows nothing; one with a text opens a tip.
    GameEntry::Localization->RemoveRawString("Line_No_Award");
    EXPECT_FALSE(UIExtension::OpenTips(w.ui, EnumErrorCode::Line_No_Award).has_value());
    EXPECT_TRUE(UIExtension::OpenTips(w.ui, EnumErrorCode::Not_Enough_Materias).has_value());
    w.Frames(3);
    auto* form = w.ui->GetUIForm(*serial);
    ASSERT_NE(form, nullptr);
    engine::Transform* root = form->GetTransform();
    auto* text = root->FindDeep("tipText")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "Hello there");
    EXPECT_TRUE(root->FindDeep("bgImage2")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(root->FindDeep("bgImage")->GetGameObject()->ActiveSelf());
    // Measures "bgImage" although the bubble style hides it: its size still follows the text, with
    // 30 added to the width and 20 to the height.
    auto* bg = root->FindDeep("bgImage")->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(bg->SizeDelta().x, text->PreferredWidth() + 30, 0.01);
    EXPECT_NEAR(bg->SizeDelta().y, text->PreferredHeight() + 20, 0.01);
}

TEST(UITips, RankTipsShowTheirParameters) {
    test::UiWorld w;
    w.LoadDictionaries();
    auto icon = std::make_shared<engine::Sprite>();
    // Filling the pool under the icon's asset path beforehand lets the form pick up this very
    // sprite, so the check below can compare pointers.
    UtilsUtility::SpritePool()[AssetUtility::getEquipAsset("Harmmer2_out")] = icon;  // Harmmer, level 2
    auto rank = UIExtension::OpenRankUpTips(w.ui, std::nullopt, "Weapon", "1.5", "2");
    auto limit = UIExtension::OpenEquipRankLimit(w.ui, std::nullopt, "Harmmer", 2);
    w.Frames(2);
    ASSERT_TRUE(rank && limit);
    auto textOf = [&](int serial, const char* name) {
        return w.ui->GetUIForm(serial)->GetTransform()->FindDeep(name)->GetGameObject()->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(textOf(*rank, "title"), "Weapon");
    EXPECT_EQ(textOf(*rank, "value"), "1.5");
    EXPECT_EQ(textOf(*rank, "newValue"), "2");
    EXPECT_EQ(textOf(*limit, "tipText"), "Requires level 2");
    auto* image = w.ui->GetUIForm(*limit)->GetTransform()->FindDeep("equipImage")->GetGameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetSprite(), icon);

    // Without the "RANK_LIMIT" text nothing opens.
    GameEntry::Localization->RemoveRawString("RANK_LIMIT");
    EXPECT_FALSE(UIExtension::OpenEquipRankLimit(w.ui, std::nullopt, "Harmmer", 2).has_value());
}

TEST(UITips, PlacedOverItsAnchorThroughTheMainCamera) {
    test::UiWorld w;
    engine::GameObject* camObject = w.world.CreateGameObject("Main Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    engine::GameObject* boat = w.world.CreateGameObject("boat");
    boat->GetTransform()->SetPosition({2, 0, 10});
    // The quarter turn about y swings the offset from the x axis onto the z axis. The anchor point
    // therefore keeps x = 2, where an unturned offset would give x = 3, the point that the check
    // on the turn compares with.
    boat->GetTransform()->SetRotation(engine::math::Euler(0, 90, 0));
    UITipParams p;
    p.tips = "here";
    p.m_follow = TipAnchor{boat->GetTransform(), {1, 0, 0}, {}};  // the offset turns with the boat
    auto serial = UIExtension::OpenTips(w.ui, p);
    w.Frame();
    ASSERT_TRUE(serial);
    engine::Transform* tip = w.ui->GetUIForm(*serial)->GetTransform();
    const engine::Vector3 expected = cam->WorldToScreenPoint(boat->GetTransform()->TransformPoint({1, 0, 0}));
    EXPECT_NEAR(tip->Position().x, expected.x, 0.5);
    EXPECT_GE(tip->Position().y, expected.y - 0.5);  // and rising from there
    EXPECT_LE(tip->Position().y, expected.y + UITips::RiseDistance);
    EXPECT_NE(expected.x, cam->WorldToScreenPoint(engine::Vector3(3, 0, 10)).x);  // the offset did turn

    // Without an anchor the tip sits at the screen centre.
    auto centred = UIExtension::OpenTips(w.ui, std::string("centre"));
    w.Frame();
    EXPECT_NEAR(w.ui->GetUIForm(*centred)->GetTransform()->Position().x, 640, 0.5);
}
