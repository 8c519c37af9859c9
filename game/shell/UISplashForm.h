#pragma once
// The splash form (1003): an endless bar that fills in two seconds while the game loads. When a
// load has failed it carries the failure line instead of going on.
#include "game/ui/UGuiForm.h"

namespace engine {
class Image;
}

namespace Marova {

class UISplashForm : public UGuiForm {
    MAROVA_COMPONENT(UISplashForm)
public:
    static constexpr float FillPerSecond = 0.5f;

    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    engine::Image* ProgressImage() const { return progressImg; }

private:
    engine::Image* progressImg = nullptr;
};

}  // namespace Marova
