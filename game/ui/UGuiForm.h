#pragma once
// Base of every form of the game: one canvas that sorts by the form's group and place, a canvas
// group that fades the form in when it opens or resumes and out when it closes, and the click
// sound on every button.
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/uiform/UIFormLogic.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace Marova {

class UGuiForm : public framework::UIFormLogic {
    MAROVA_COMPONENT(UGuiForm)
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    // The click sound of every button. Set by the sound layer; by default the sound player's
    // "BtnClick" in the group "Sound".
    static std::function<void()> clickSound;
    static void PlayClickSound();

    int OriginalDepth() const { return m_OriginalDepth; }
    // The canvas's current sorting order.
    int Depth() const;
    engine::Canvas* CachedCanvas() const { return m_CachedCanvas; }
    engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

    void Close() { Close(false); }
    // Stops the form's routines; closes at once, or after fading the canvas group out.
    void Close(bool ignoreFade);
    void PlayUISound(int /*uiSoundId*/) {}

    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

protected:
    engine::Canvas* m_CachedCanvas = nullptr;
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<engine::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;

private:
    void FadeIn();
    engine::Routine CloseCo(float duration);
};

// Stand-in for the main screen until the HUD arrives: a form with the base behaviour only.
class UIMainForm : public UGuiForm {
    MAROVA_COMPONENT(UIMainForm)
};

}  // namespace Marova
