/*
 * Keeps the latest failure text in one string and brings it onto the splash form whatever state
 * that form is in. An open form gets the text at once, a form still loading is left to finish, and
 * otherwise the form is opened with a callback that writes the text.
 */
#include "game/shell/LoadFailure.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uiform/UIManager.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {
std::string g_failText;

}  // namespace

void PutLoadFailureText(framework::UIForm* form) {
    if (!form || g_failText.empty()) return;
    engine::Transform* root = form->GetGameObject()->GetTransform();
    engine::Transform* at = root->FindDeep("failText");
    engine::Text* text = at ? at->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    // An object named "failText" that lacks a Text component is reused and given one; a new object
    // is made only when none is found.
    if (!text) {
        // A splash template without the line gets one, across the bottom of the form.
        engine::GameObject* go = at ? at->GetGameObject() : nullptr;
        if (!go) {
            go = form->GetGameObject()->GetWorld()->CreateGameObject("failText", root);
            auto* rect = go->AddComponent<engine::RectTransform>();
            // With zero offsets the anchors alone set the size: full width and the lowest fifth,
            // so 200 units on a parent 1000 high.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 0.2f});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        text = go->AddComponent<engine::Text>();
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->SetFontSize(28);
    }
    text->GetGameObject()->SetActive(true);
    text->SetText(g_failText);
}

void ShowLoadFailure(const std::string& assetName) {
    // Stored before the UI check, so the text is kept even when no form can show it yet.
    g_failText = "load failed: " + assetName;
    if (!GameEntry::UI) return;
    const std::string splash = AssetUtility::GetUIFormAsset("UISplashForm");
    if (framework::UIForm* open = GameEntry::UI->GetUIForm(splash)) {
        PutLoadFailureText(open);
        return;
    }
    if (GameEntry::UI->IsLoadingUIForm(splash)) return;  // the text goes on when it has loaded
    framework::OpenUIFormCallbacks cb;
    cb.success = [](framework::UIForm* form, float, framework::UserData*) { PutLoadFailureText(form); };
    GameEntry::UI->OpenUIForm(splash, "Default", Constant::AssetPriority::UIFormAsset, false, nullptr, cb);
}

const std::string& LoadFailureText() { return g_failText; }

void ResetLoadFailure() { g_failText.clear(); }

}  // namespace Marova
