/*
 * Carries scripted actions into the running engine by form and object name. A click resolves its
 * path to a scene object through the UIManager, takes the centre of its rectangle and sends a
 * press and release to the current EventSystem. Raw pointer phases go to the same EventSystem,
 * while movement is set as an override on the InputSystem. When a needed system is absent, the
 * actions fail with a message, so a script can run on a host without UI.
 */
#include "app/runner/ScriptInputs.h"

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/uiform/UIFormLogic.h"
#include "framework/uiform/UIManager.h"

namespace marova::app {
namespace {
// Clicks and raw pointer phases share this id, so a Down, its Drags and its Up belong to one
// gesture.
constexpr int kScriptPointer = 0;  // the script's finger
}

// Drops the folders and only the last extension: a/b.c.json gives b.c.
std::string FormShortName(const std::string& assetPath) { return std::filesystem::path(assetPath).stem().string(); }

std::optional<std::vector<std::string>> OpenFormNames(engine::World& world) {
    auto* ui = world.GetSystem<framework::UIManager>();
    // No form manager gives nullopt, while a manager with no forms gives an empty list.
    if (!ui) return std::nullopt;
    std::vector<framework::UIForm*> forms;
    ui->GetAllLoadedUIForms(forms);
    std::vector<std::string> names;
    for (auto* f : forms) names.push_back(FormShortName(f->UIFormAssetName()));
    return names;
}

engine::GameObject* FindFormObject(engine::World& world, const std::string& path, std::string& error) {
    auto* ui = world.GetSystem<framework::UIManager>();
    if (!ui) {
        error = "there is no form manager";
        return nullptr;
    }
    // Splits at the first slash only: Shop/list/buy means form Shop and child path list/buy.
    // Without a slash, rest is empty and the form's root object is returned.
    size_t slash = path.find('/');
    std::string form = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    std::vector<framework::UIForm*> forms;
    ui->GetAllLoadedUIForms(forms);
    for (auto* f : forms) {
        // The first form with a matching name decides; a second one of that name is not searched.
        if (FormShortName(f->UIFormAssetName()) != form) continue;
        engine::Transform* root = f->GetTransform();
        if (rest.empty()) return root->GetGameObject();
        engine::Transform* t = root->Find(rest);
        // Only a single name is searched at any depth. A path with slashes must match exactly from
        // the root.
        if (!t && rest.find('/') == std::string::npos) t = root->FindDeep(rest);
        if (!t) {
            error = "form " + form + " has no object " + rest;
            return nullptr;
        }
        return t->GetGameObject();
    }
    error = "no open form " + form;
    return nullptr;
}

bool ClickFormObject(engine::World& world, const std::string& path, std::string& error) {
    engine::GameObject* go = FindFormObject(world, path, error);
    if (!go) return false;
    if (!go->ActiveInHierarchy()) {
        error = path + " is not active";
        return false;
    }
    auto* rect = go->GetComponent<engine::RectTransform>();
    auto* es = engine::EventSystem::Current();
    if (!rect || !es) {
        error = rect ? "there is no event system" : path + " is not a UI object";
        return false;
    }
    // A rectangle at 100, 200 that is 40 wide and 20 high is pressed at 120, 210.
    engine::Rect r = rect->WorldRect();
    engine::Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
    es->PointerDown(kScriptPointer, centre);
    es->PointerUp(kScriptPointer, centre);
    // True means the events were sent, not that a button reacted to them.
    return true;
}

bool OverrideMove(engine::World& world, engine::Vector2 value, std::string& error) {
    auto* input = engine::InputSystem::Current();
    if (!input) {
        error = "there is no input system";
        return false;
    }
    input->SetActionOverride("Move", value, world.GetTime().frameCount);
    return true;
}

// The world is unused, as the event system is found through Current. The point is passed on
// unchanged, and an Up without a Down is not refused here.
bool SendPointer(engine::World&, PointerPhase phase, engine::Vector2 p, std::string& error) {
    auto* es = engine::EventSystem::Current();
    if (!es) {
        error = "there is no event system";
        return false;
    }
    switch (phase) {
        case PointerPhase::Down: es->PointerDown(kScriptPointer, p); break;
        case PointerPhase::Drag: es->PointerMove(kScriptPointer, p); break;
        case PointerPhase::Up: es->PointerUp(kScriptPointer, p); break;
    }
    return true;
}

}  // namespace marova::app
