#pragma once
// The load failure screen: the splash form opened by its asset path (the form table may be what
// failed), with the failure line on it.
#include <string>

namespace framework {
class UIForm;
}

namespace Marova {

// Shows "load failed" and the asset on the splash form (opening it when needed); the game stays
// where it is.
void ShowLoadFailure(const std::string& assetName);
// Puts the failure line on the Text "failText" of a splash form (made when the template has none);
// nothing before a failure.
void PutLoadFailureText(framework::UIForm* form);
// Forgets an earlier failure (a new boot).
void ResetLoadFailure();
// The text the failure screen shows (empty before any failure).
const std::string& LoadFailureText();

}  // namespace Marova
