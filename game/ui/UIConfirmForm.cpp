/*
 * Fills a confirmation dialog from the parameters passed at opening and reports the answer through
 * their callbacks. OnInit finds the parts and connects the buttons once, while OnOpen resets the
 * state for each showing. Both buttons share one flag, so a showing gives at most one answer.
 */
#include "game/ui/UIConfirmForm.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIChild.h"

namespace Marova {

namespace {
// The scene's text stays unless the dictionary has the key.
void Localize(engine::Text* text, const std::string& key) {
    if (!text || key.empty() || !GameEntry::Localization || !GameEntry::Localization->HasRawString(key)) return;
    text->SetText(GameEntry::Localization->GetString(key));
}
}  // namespace

void UIConfirmForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* root = GetTransform();
    contentText = FindChildComponent<engine::Text>(root, "contentText");
    okText = FindChildComponent<engine::Text>(root, "okText");
    cancelText = FindChildComponent<engine::Text>(root, "cancelText");
    okBtn = FindChildComponent<engine::Button>(root, "okBtn");
    cancelBtn = FindChildComponent<engine::Button>(root, "cancelBtn");
    if (okBtn) okBtn->onClick.AddListener([this] { okClick(); });
    if (cancelBtn) cancelBtn->onClick.AddListener([this] { cancelClick(); });
}

void UIConfirmForm::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    m_clicked = false;
    // The parameters are copied, so the dialog does not depend on the caller's object afterwards.
    // Null or another type of user data gives default parameters.
    if (auto* p = dynamic_cast<ConfirmParams*>(userData))
        m_params = *p;
    else
        m_params = ConfirmParams{};
    Localize(contentText, m_params.txtKey);
    Localize(okText, m_params.okKey);
    Localize(cancelText, m_params.cancalKey);
}

void UIConfirmForm::okClick() {
    if (m_clicked) return;
    // The flag is set before the callback, so a click raised from inside it is ignored, as are
    // clicks during the 0.3 s fade-out.
    m_clicked = true;
    // The callback runs while the dialog is still open, ahead of the close.
    if (m_params.okCb) m_params.okCb(1);
    Close();
}

void UIConfirmForm::cancelClick() {
    if (m_clicked) return;
    m_clicked = true;
    if (m_params.cancelCb) m_params.cancelCb(1);
    Close();
}

}  // namespace Marova
