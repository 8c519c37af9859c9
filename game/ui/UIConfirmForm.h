#pragma once
// The confirmation dialog (form 1024): a text and two buttons whose labels come from dictionary
// keys. The first click of either button answers and closes; later clicks do nothing.
#include "game/ui/UGuiForm.h"
#include "game/ui/UIDefines.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Marova {

class UIConfirmForm : public UGuiForm {
    MAROVA_COMPONENT(UIConfirmForm)
public:
    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;

    void okClick();
    void cancelClick();

private:
    engine::Text* contentText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* cancelText = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    ConfirmParams m_params;
    bool m_clicked = false;
};

}  // namespace Marova
