#pragma once
// The material offer popup (form 1020): a material and its amount over a world point (projected
// through the main camera every frame) or at a screen point, with a video button. A watched video
// grants the amount, tells the opener, lets the icon fly to the material strip, floats a gain label
// where the popup was and closes the popup.
#include <string>

#include "game/actions/ADMaterialParams.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Marova {

class UIItem;

class UIADMaterial : public UGuiForm {
    MAROVA_COMPONENT(UIADMaterial)
public:
    // Drawing order of the gain label that follows a granted offer.
    static constexpr int GainBarOrder = 30000;
    // The popup's own texts (a line above the item and the button's label).
    static constexpr const char* TitleKey = "ADMaterial.Title";
    static constexpr const char* VideoKey = "ADMaterial.Video";

    const ADMaterialParams& Params() const { return m_params; }
    UIItem* Item() const { return item; }
    engine::Button* VideoButton() const { return videoBtn; }
    // What moves with the anchor: the panel holding the item and the button.
    engine::Transform* PanelTransform() const;
    bool PanelVisible() const;

    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnClose(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    // The group places the form; an opener's own order wins over that while it is open.
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // The video button: asks the dispatcher for a rewarded video under the offer's reward name.
    void videoClick();

private:
    // Pays a watched video out: the grant, the opener's callback, the award animation and the gain
    // label at `screenPoint`. Runs also when the popup was closed meanwhile (the video was watched).
    static void Grant(const ADMaterialParams& offer, engine::Vector3 screenPoint);
    // Where the offer's item is on screen (z <= 0: behind the camera).
    static engine::Vector3 ScreenPoint(const ADMaterialParams& offer);
    void Redraw();
    void Placement();
    void Localize(engine::Text* text, const char* key);

    ADMaterialParams m_params;
    engine::Transform* panel = nullptr;
    UIItem* item = nullptr;
    engine::Button* videoBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* videoText = nullptr;
    int opening_ = 0;       // counts openings, so a late reward knows whether it still belongs here
    bool granted_ = false;  // this opening has paid out and is fading away
};

}  // namespace Marova
