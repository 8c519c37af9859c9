/*
 * Opens the settings form in a UI world and checks its switches and its translated texts. A press
 * travels from the button to switchOnOff, which changes the sound group, stores the flag and swaps
 * the two faces of the switch. The second test loads a dictionary before the form opens, since the
 * texts are replaced when the form's objects start.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/UILocal.h"
#include "game/shell/UISetForm.h"
#include "game/ui/UIExtension.h"

using namespace Marova;

namespace {
// Searches the whole tree below the form by object name and gives null if there is no such child.
engine::GameObject* Child(framework::UIForm* f, const std::string& name) {
    engine::Transform* t = f->GetTransform()->FindDeep(name);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

TEST(UISetForm, ToggleFlipsTheStoredFlagAndTheFacesAndAMissingGroupChangesNothing) {
    test::UiWorld w;
    GameEntry::Sound->AddSoundGroup("Music", 1);
    GameEntry::Sound->AddSoundGroup("Sound", 2);  // no "Vibration" group in this set-up
    auto serial = UIExtension::OpenUIForm(w.ui, EnumUIForm::UISetForm);
    // Opening takes some frames; the form and its logic are fetched after them.
    w.Frames(2);
    framework::UIForm* f = w.ui->GetUIForm(*serial);
    ASSERT_NE(f, nullptr);
    auto* form = static_cast<UISetForm*>(f->Logic());
    // Each switch owns two faces, on at 2i and off at 2i + 1: music uses 0 and 1, and item 2,
    // vibration, uses 4 and 5. Exactly one face of a pair is active.
    ASSERT_EQ(form->itemSwitchBtn.size(), 6u);
    EXPECT_TRUE(form->itemSwitchBtn[0]->ActiveSelf());   // music on
    EXPECT_FALSE(form->itemSwitchBtn[1]->ActiveSelf());
    EXPECT_FALSE(form->itemSwitchBtn[4]->ActiveSelf());  // a missing group shows as off
    EXPECT_TRUE(form->itemSwitchBtn[5]->ActiveSelf());

    // The press goes through the button and so tests its wiring too; the switch back below calls
    // the logic directly.
    Child(f, "switchBtn_0")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(GameEntry::Sound->IsSoundGroupMuted("Music"));
    EXPECT_FALSE(GameEntry::Sound->IsSoundGroupMuted("Sound"));
    EXPECT_TRUE(GameEntry::Setting->GetBool("Setting.MusicMuted"));
    EXPECT_FALSE(GameEntry::Setting->HasPendingChanges());  // saved at once
    EXPECT_FALSE(form->itemSwitchBtn[0]->ActiveSelf());
    EXPECT_TRUE(form->itemSwitchBtn[1]->ActiveSelf());
    form->switchOnOff(0);
    // The default given is true, so a false result proves that the flag is really stored and not
    // merely absent.
    EXPECT_FALSE(GameEntry::Setting->GetBool("Setting.MusicMuted", true));
    EXPECT_TRUE(form->itemSwitchBtn[0]->ActiveSelf());

    // Item 2 has no sound group, so the toggle stores no key and the off face stays.
    form->switchOnOff(2);
    EXPECT_FALSE(GameEntry::Setting->HasSetting("Setting.VibrationMuted"));
    EXPECT_TRUE(form->itemSwitchBtn[5]->ActiveSelf());

    Child(f, "closeBtn")->GetComponent<engine::Button>()->Press();
    // Closing is not immediate, so the form gets 0.4 s before it is checked.
    w.RunFor(0.4);
    EXPECT_FALSE(f->IsOpen());
}

TEST(UILocal, ReplacesTextsNamedByKeysInactiveOnesIncluded) {
    test::UiWorld w;
    w.LoadDictionaries(framework::Language::ChineseSimplified);
    auto serial = UIExtension::OpenUIForm(w.ui, EnumUIForm::UISetForm);
    w.Frames(3);  // UILocal runs when the form's objects start
    framework::UIForm* f = w.ui->GetUIForm(*serial);
    ASSERT_NE(f, nullptr);
    // The object's name is the dictionary key, so renaming the object in the template breaks its
    // translation.
    EXPECT_EQ(Child(f, "Text.Settings")->GetComponent<engine::Text>()->GetText(), "设置");
    // "Text.Off" sits under an inactive face.
    engine::GameObject* off = Child(f, "itemSwitchBtn_1")->GetTransform()->FindDeep("Text.Off")->GetGameObject();
    EXPECT_EQ(off->GetComponent<engine::Text>()->GetText(), "关");
    // closeText is no dictionary key, so the text from the template has to survive.
    EXPECT_EQ(Child(f, "closeText")->GetComponent<engine::Text>()->GetText(), "X");  // not a key
}
