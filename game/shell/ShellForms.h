#pragma once
// Form calls the boot path makes: opening a form by its id through its UIForm row, and the load
// failure screen, which opens the splash form by its asset path (the form table may be what failed).
#include <string>

#include "game/data/Enums.h"

namespace framework {
class UIForm;
}

namespace Marova {

// Serial id, or 0 when the form has no row or a single-instance form is already open or loading.
int OpenShellForm(EnumUIForm id);

// Shows "load failed" and the asset on the splash form (opening it when needed); the game stays
// where it is.
void ShowLoadFailure(const std::string& assetName);
// Puts the failure line on the Text "failText" of a splash form (made when the template has none);
// nothing before a failure.
void PutLoadFailureText(framework::UIForm* form);
// The text the failure screen shows (empty before any failure).
const std::string& LoadFailureText();

}  // namespace Marova
