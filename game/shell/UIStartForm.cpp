/*
 * Connects the start button to the switch from the start form to the running game. startGame may
 * also be called directly, and it passes over the world bars or the event when their component is
 * absent.
 */
#include "game/shell/UIStartForm.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "game/world/GameBarControllerComponent.h"

namespace Marova {

void UIStartForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* t = GetGameObject()->GetTransform()->FindDeep("startBtn");
    if (auto* button = t ? t->GetGameObject()->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([this] { startGame(); });
}

void UIStartForm::startGame() {
    // This only begins the fade-out, so the form is still open while the steps below run and the
    // main form is requested underneath the fade.
    Close();
    UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIMainForm);
    if (GameEntry::GameBar) GameEntry::GameBar->showBar();
    if (GameEntry::Event) GameEntry::Event->Fire(this, StartGameEventArgs::Create());
}

}  // namespace Marova
