/*
 * Runs a countdown and reports how it ended: onComplete when the time runs out, and onClose once
 * per opening, whether the button or something else closes the form. Completing does not close the
 * form.
 */
#include "game/actions/UIRewardVideoForm.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UIChild.h"

namespace Marova {

void UIRewardVideoForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    countdownText = FindChildComponent<engine::Text>(GetTransform(), "countdownText");
    closeBtn = FindChildComponent<engine::Button>(GetTransform(), "closeBtn");
    if (closeBtn) closeBtn->onClick.AddListener([this] { closeClick(); });
}

void UIRewardVideoForm::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    if (auto* p = dynamic_cast<RewardVideoParams*>(userData))
        m_params = *p;
    else
        m_params = RewardVideoParams{};
    m_remaining = m_params.seconds;
    m_completed = false;
    m_closed = false;
    ShowCountdown();
}

void UIRewardVideoForm::OnClose(bool isShutdown, framework::UserData* userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The button has already reported when m_closed is set; this covers a form closed any other
    // way.
    if (!m_closed) {
        m_closed = true;
        if (m_params.onClose) m_params.onClose();
    }
    m_params = RewardVideoParams{};
}

// Real seconds: the video runs on even while the game is paused.
void UIRewardVideoForm::OnUpdate(float, float realElapsed) {
    // Stops the clock after completion, so onComplete fires only once per opening.
    if (m_completed || m_closed) return;
    m_remaining -= realElapsed;
    if (m_remaining <= 0) {
        m_remaining = 0;
        m_completed = true;
        if (m_params.onComplete) m_params.onComplete();
    }
    ShowCountdown();
}

void UIRewardVideoForm::closeClick() {
    if (m_closed) return;
    m_closed = true;
    // Report first: the fade-out must not count as watching.
    auto onClose = m_params.onClose;
    // Called through the local copy because the callback may close the form, and OnClose resets
    // m_params while the function is still running.
    if (onClose) onClose();
    Close();
}

void UIRewardVideoForm::ShowCountdown() {
    if (!countdownText) return;
    // Rounded up, so 2.3 seconds left shows 3 and the count does not read 0 while time remains.
    countdownText->SetText(m_completed ? std::string("Reward earned") : std::to_string(int(std::ceil(m_remaining))));
}

}  // namespace Marova
