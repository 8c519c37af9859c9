#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/shell/ShellModule.h"
#include "game/shell/UISetForm.h"
#include "game/shell/UIStartForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIKeyRouter.h"

using namespace Marova;

namespace {
class UIKeyRouterTest : public ::testing::Test {
public:
    void SetUp() override {
        RegisterShellTypes(w.world.Registry());
        InstallUIKeyRouter(w.world);
        router = w.world.GetSystem<UIKeyRouter>();
    }
    // One frame with the key held, one with it let go.
    void Tap(std::string_view path) {
        auto* input = engine::InputSystem::Current();
        input->SetButton(path, true);
        w.Frame();
        input->SetButton(path, false);
        w.Frame();
    }
    bool IsOpen(EnumUIForm id) { return UIExtension::HasUIForm(w.ui, id); }
    framework::UIForm* Open(EnumUIForm id) {
        auto serial = UIExtension::OpenUIForm(w.ui, id);
        w.Frames(2);
        return serial ? w.ui->GetUIForm(*serial) : nullptr;
    }

    test::UiWorld w;
    UIKeyRouter* router = nullptr;
};
}  // namespace

TEST_F(UIKeyRouterTest, EscClosesTheTopPopUpNeverTheStartOrMainFormAndOpensSettingsOnTheMainScreen) {
    framework::UIForm* start = Open(EnumUIForm::UIStartForm);
    ASSERT_NE(start, nullptr);
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(IsOpen(EnumUIForm::UIStartForm));
    EXPECT_FALSE(IsOpen(EnumUIForm::UISetForm));  // the start screen is not the main screen

    UIExtension::CloseUIForm(w.ui, dynamic_cast<UGuiForm*>(start->Logic()));
    Open(EnumUIForm::UIMainForm);
    Tap("<Keyboard>/escape");
    w.Frames(2);
    ASSERT_TRUE(IsOpen(EnumUIForm::UISetForm));
    EXPECT_TRUE(dynamic_cast<UISetForm*>(router->TopForm()->Logic()));

    Open(EnumUIForm::UIConfirmForm);  // two pop-ups: the newer goes first
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(IsOpen(EnumUIForm::UIConfirmForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UISetForm));
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(IsOpen(EnumUIForm::UISetForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UIMainForm));
    // Held down, the key acts once.
    engine::InputSystem::Current()->SetButton("<Keyboard>/escape", true);
    w.Frames(4);
    EXPECT_TRUE(IsOpen(EnumUIForm::UISetForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UIMainForm));
}

TEST_F(UIKeyRouterTest, EnterPressesTheFocusedButton) {
    Open(EnumUIForm::UIStartForm);
    Tap("<Keyboard>/enter");  // the start form's only button starts the game
    w.RunFor(0.4);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIStartForm));
    EXPECT_TRUE(IsOpen(EnumUIForm::UIMainForm));

    framework::UIForm* set = Open(EnumUIForm::UISetForm);
    ASSERT_NE(set, nullptr);
    engine::Button* first = router->FocusedButton();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponentInParent<framework::UIForm>(), set);
    int firstClicks = 0;
    first->onClick.AddListener([&] { ++firstClicks; });
    for (const char* key : {"<Keyboard>/space", "<Gamepad>/buttonSouth"}) Tap(key);
    EXPECT_EQ(firstClicks, 2);
    // A button that cannot be used gives the focus to the next one.
    first->SetInteractable(false);
    EXPECT_NE(router->FocusedButton(), first);
    first->SetInteractable(true);
    // The pointer's last button takes the focus (the close button, top right of the panel).
    engine::Button* close = set->GetTransform()->FindDeep("closeBtn")->GetGameObject()->GetComponent<engine::Button>();
    engine::EventSystem::Current()->PointerMove(engine::EventSystem::kMousePointer, {930, 560});
    w.Frame();
    EXPECT_EQ(router->FocusedButton(), close);
    Tap("<Keyboard>/enter");
    w.RunFor(0.4);
    EXPECT_FALSE(IsOpen(EnumUIForm::UISetForm));
}
