#pragma once
// The material label of world objects (form 1023): one material icon with an amount or a text
// (a door's or a gate's "paid/total"), kept over a world point through the main camera every
// frame, or at a fixed screen point.
#include <string>

#include "game/actions/ADMaterialParams.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace Marova {

class UIItem;

class UIItemForm : public UGuiForm {
    MAROVA_COMPONENT(UIItemForm)
public:
    const ADMaterialParams& Params() const { return m_params; }
    UIItem* Item() const { return item; }

    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnClose(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

    void updateMat(EnumMaterial matId, int number);
    void updateMat(EnumMaterial matId, const std::string& tips);

    // The label's own visibility (the form stays open): its owner hides it while it animates.
    void SetItemVisible(bool visible);
    bool ItemVisible() const;
    bool HiddenByOwner() const { return hidden_; }
    // Scale (x, y) and opacity of the label, tweened over `duration` (0: at once).
    void SetRatio(float ratio, float duration);
    engine::Transform* ItemTransform() const;
    engine::CanvasGroup* ItemGroup() const { return itemGroup; }

private:
    void Redraw();
    void Placement();

    ADMaterialParams m_params;
    UIItem* item = nullptr;
    engine::CanvasGroup* itemGroup = nullptr;
    engine::Text* numberText = nullptr;
    engine::Text* tipsText = nullptr;
    bool hidden_ = false;  // by the owner
    float ratio_ = 1;      // the last ratio asked for
};

}  // namespace Marova
