/*
 * Gives forms their shared canvas set-up, sorting, fades and click sound. OnInit must run first,
 * because it finds or adds the canvas and canvas group that the other methods use; derived forms
 * therefore call it before their own set-up. Fading in and closing both run as routines on the
 * form, and each stops the running ones first, so that two fades never compete for the same alpha.
 */
#include "game/ui/UGuiForm.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIManager.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"

namespace Marova {

std::function<void()> UGuiForm::clickSound;

void UGuiForm::PlayClickSound() {
    if (clickSound) {
        clickSound();
        return;
    }
    if (GameEntry::Sound) GameEntry::Sound->PlaySound(AssetUtility::GetSoundAsset("BtnClick", "Sound"), "Sound");
}

int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }

void UGuiForm::OnInit(framework::UserData* userData) {
    framework::UIFormLogic::OnInit(userData);
    engine::GameObject* go = GetGameObject();
    m_CachedCanvas = go->GetComponent<engine::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = go->AddComponent<engine::Canvas>();
    // Without the override a nested canvas sorts with its parent, and the orders set in
    // OnDepthChanged would have no effect.
    m_CachedCanvas->SetOverrideSorting(true);
    // The designed order is taken before any depth change and stays part of each later order.
    m_OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = go->GetComponent<engine::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = go->AddComponent<engine::CanvasGroup>();

    // The group's canvas sorts and scales the whole group; the form's canvas nests in it.
    if (framework::UIForm* form = GetUIForm(); form && form->Group()) {
        UGuiGroupHelper::Attach(*form->Group());
        GetTransform()->SetLocalScale({1, 1, 1});
        GetTransform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) rect = go->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no offset and no size delta make the form fill its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
    if (!go->GetComponent<engine::GraphicRaycaster>()) go->AddComponent<engine::GraphicRaycaster>();

    std::vector<engine::Button*> buttons;
    // Inactive buttons are included, but a button created after this point gets no click sound
    // from here.
    go->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) b->onClick.AddListener([] { PlayClickSound(); });
}

void UGuiForm::FadeIn() {
    if (!m_CanvasGroup) return;
    m_CanvasGroup->alpha = 0;
    // This also cancels a close that is still fading, so a form resumed in that time stays open.
    StopAllRoutines();
    StartRoutine(UIExtension::FadeToAlpha(m_CanvasGroup, 1, FadeTime));
}

void UGuiForm::OnOpen(framework::UserData* userData) {
    framework::UIFormLogic::OnOpen(userData);
    FadeIn();
}

void UGuiForm::OnResume() {
    framework::UIFormLogic::OnResume();
    FadeIn();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int oldDepth = Depth();
    framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The delta moves the form's own canvas to 10000 * group + 100 * place + original order, and
    // nested canvases move by the same amount and keep their offsets. In group 2 at place 3, with
    // original and current order 5, the delta is 20300 and the order 20305. Moving to place 4 then
    // gives 20400 - 20305 + 5 = 100, hence 20405.
    const int delta = UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    m_CachedCanvasContainer.clear();
    GetGameObject()->GetComponentsInChildren(m_CachedCanvasContainer, true);
    for (engine::Canvas* c : m_CachedCanvasContainer) c->SetSortingOrder(c->SortingOrder() + delta);
    m_CachedCanvasContainer.clear();
}

void UGuiForm::Close(bool ignoreFade) {
    StopAllRoutines();
    if (ignoreFade) {
        framework::UIForm* form = GetUIForm();
        if (form && form->IsOpen() && GameEntry::UI) GameEntry::UI->CloseUIForm(form);
        return;
    }
    StartRoutine(CloseCo(FadeTime));
}

engine::Routine UGuiForm::CloseCo(float duration) {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0, duration);
    framework::UIForm* form = GetUIForm();
    // The form is checked again after the wait, since it may have been closed by another path
    // during the fade.
    if (form && form->IsOpen() && GameEntry::UI) GameEntry::UI->CloseUIForm(form);
}

}  // namespace Marova
