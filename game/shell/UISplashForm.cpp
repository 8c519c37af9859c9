/*
 * Animates the splash form's looping progress bar and puts up a pending failure line on opening.
 * The image is looked up once at init, and without it the updates skip the animation.
 */
#include "game/shell/UISplashForm.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/shell/LoadFailure.h"

namespace Marova {

void UISplashForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* t = GetGameObject()->GetTransform()->FindDeep("progressImg");
    progressImg = t ? t->GetGameObject()->GetComponent<engine::Image>() : nullptr;
}

void UISplashForm::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    PutLoadFailureText(GetUIForm());  // a failure that came while the form was loading
}

void UISplashForm::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    if (!progressImg) return;
    float fill = progressImg->FillAmount() + FillPerSecond * elapsed;
    // Reaching 1 restarts the bar at 0 and drops the excess: 0.98 plus 0.5 * 0.05 s gives 1.005,
    // which becomes 0.
    progressImg->SetFillAmount(fill >= 1 ? 0 : fill);
}

}  // namespace Marova
