/*
 * Checks the confirmation dialog from opening to closing in a test world. Each test opens the form
 * through UIExtension with a ConfirmParams carrying text keys and callbacks, steps frames until
 * the loaded form can be fetched by its serial, then reads its labels or answers it. The answer
 * reaches the callback at once, while the form itself stays open until its fade has run.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UIConfirmForm.h"
#include "game/ui/UIExtension.h"

using namespace Marova;

namespace {
engine::GameObject* Child(framework::UIForm* f, const char* name) {
    engine::Transform* t = f->GetTransform()->FindDeep(name);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

TEST(UIConfirmForm, FirstClickAnswersOnceAndClosesWithFade) {
    test::UiWorld w;
    w.LoadDictionaries();
    // The callbacks add up their argument, so a second answer would show as 2 rather than pass
    // unnoticed.
    int ok = 0, cancel = 0;
    auto serial = UIExtension::OpenUIForm(
        w.ui, EnumUIForm::UIConfirmForm,
        ConfirmParams::getIns("Text.ConfirmFish", "Text.ToFish", "Text.CancelFish", [&](int r) { ok += r; },
                              [&](int r) { cancel += r; }));
    w.Frames(2);
    framework::UIForm* f = w.ui->GetUIForm(*serial);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Child(f, "contentText")->GetComponent<engine::Text>()->GetText(), "Start the fishing game?");
    EXPECT_EQ(Child(f, "okText")->GetComponent<engine::Text>()->GetText(), "Go fishing");
    w.RunFor(0.35);  // faded in

    auto* okBtn = Child(f, "okBtn")->GetComponent<engine::Button>();
    okBtn->Press();
    // This press and the cancel press fall within the fade-out, when the buttons are still there
    // but the form has already taken its answer.
    okBtn->Press();
    Child(f, "cancelBtn")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(f->IsOpen());  // fading out
    w.RunFor(0.35);
    EXPECT_FALSE(f->IsOpen());
}

TEST(UIConfirmForm, KeepsTheSceneTextForKeysTheDictionaryLacks) {
    test::UiWorld w;
    w.LoadDictionaries();
    auto serial = UIExtension::OpenUIForm(w.ui, EnumUIForm::UIConfirmForm,
                                          ConfirmParams::getIns("No.Such.Key", "Text.Ok", ""));
    w.Frames(2);
    framework::UIForm* f = w.ui->GetUIForm(*serial);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Child(f, "contentText")->GetComponent<engine::Text>()->GetText(), "Are you sure?");
    EXPECT_EQ(Child(f, "okText")->GetComponent<engine::Text>()->GetText(), "OK");
    EXPECT_EQ(Child(f, "cancelText")->GetComponent<engine::Text>()->GetText(), "Cancel");

    // Answering without callbacks only closes; the next opening is answerable again.
    static_cast<UIConfirmForm*>(f->Logic())->cancelClick();
    w.RunFor(0.4);
    EXPECT_FALSE(f->IsOpen());
    int ok = 0;
    auto again = UIExtension::OpenUIForm(w.ui, EnumUIForm::UIConfirmForm,
                                         ConfirmParams::getIns("", "", "", [&](int) { ++ok; }));
    w.Frames(2);
    ASSERT_TRUE(again);
    // Answered without waiting for the fade-in, and counted with no frame between, so the callback
    // must run inside okClick.
    static_cast<UIConfirmForm*>(w.ui->GetUIForm(*again)->Logic())->okClick();
    EXPECT_EQ(ok, 1);
}
