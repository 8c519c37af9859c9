#pragma once
// The desktop's placeholder for a rewarded video: a full-screen form of the "AD" group with a
// countdown and a close button. Reaching zero verifies the reward; the close button works at any
// time, and closing before zero earns nothing.
#include <functional>

#include "framework/base/UserData.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Marova {

class RewardVideoParams : public framework::UserData {
public:
    float seconds = 5;
    std::function<void()> onComplete;  // once, when the countdown reaches zero
    std::function<void()> onClose;     // once, when the form is closed
};

class UIRewardVideoForm : public UGuiForm {
    MAROVA_COMPONENT(UIRewardVideoForm)
public:
    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnClose(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

    void closeClick();
    float Remaining() const { return m_remaining; }

private:
    void ShowCountdown();

    engine::Text* countdownText = nullptr;
    engine::Button* closeBtn = nullptr;
    RewardVideoParams m_params;
    float m_remaining = 0;
    bool m_completed = false;
    bool m_closed = false;
};

}  // namespace Marova
