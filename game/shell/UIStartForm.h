#pragma once
// The start form (1013): its start button (the object "startBtn") starts the game.
#include "game/ui/UGuiForm.h"

namespace Marova {

class UIStartForm : public UGuiForm {
    MAROVA_COMPONENT(UIStartForm)
public:
    void OnInit(framework::UserData* userData) override;
    // Closes this form, opens the main form, shows the world bars and fires the start event (queued).
    void startGame();
};

}  // namespace Marova
