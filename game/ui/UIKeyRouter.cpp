/*
 * Polls a few key controls each frame and turns new presses into actions on the top-most open
 * form. OnUpdate first refreshes the hovered button, then detects presses, then runs at most one
 * action. Submit and Cancel both work out the top form afresh at the moment of the press, so
 * nothing about form order is cached. The state kept between frames is the last hovered button and
 * the previous down state of each key.
 */
#include "game/ui/UIKeyRouter.h"

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/uiform/UIManager.h"
#include "game/shell/UISplashForm.h"
#include "game/shell/UIStartForm.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"

namespace Marova {

namespace {
bool Usable(const engine::Button* b) {
    return b && b->IsActiveAndEnabled() && b->IsInteractable();
}
}  // namespace

void UIKeyRouter::OnAttach(engine::World& world) {
    world_ = &world;
    ui_ = world.GetSystem<framework::UIManager>();
}

bool UIKeyRouter::IsPopUp(const framework::UIForm& form) {
    const framework::UIFormLogic* logic = form.Logic();
    // A form whose logic is null fails all three casts and so counts as a pop-up; Cancel then
    // closes it through the manager directly.
    return !dynamic_cast<const UIStartForm*>(logic) && !dynamic_cast<const UIMainForm*>(logic) &&
           !dynamic_cast<const UISplashForm*>(logic);
}

framework::UIForm* UIKeyRouter::TopForm() const {
    if (!ui_) return nullptr;
    framework::UIForm* top = nullptr;
    for (const auto& group : ui_->UIGroups()) {
        // A group below the best one so far cannot win. Groups of equal depth go on to the
        // comparison by depth within the group.
        if (top && group->Depth() < top->Group()->Depth()) continue;
        for (framework::UIForm* f : group->UIForms()) {  // top of the group first
            if (!f->IsOpen()) continue;
            if (!top || group->Depth() > top->Group()->Depth() ||
                (group->Depth() == top->Group()->Depth() && f->DepthInUIGroup() > top->DepthInUIGroup()))
                top = f;
            // Forms come top first, so only the first open one in a group can matter; forms that
            // are not open are passed over.
            break;
        }
    }
    return top;
}

engine::Button* UIKeyRouter::FocusedButton() {
    framework::UIForm* top = TopForm();
    if (!top) return nullptr;
    engine::Button* h = hovered_.Get();
    // Checked at each use because the hovered button may have been disabled, or covered by another
    // form, since the pointer met it.
    if (Usable(h) && h->GetComponentInParent<framework::UIForm>() == top) return h;
    // The list is a member so its storage is reused between calls; it is refilled each time and
    // its pointers are not meant to be read later.
    buttons_.clear();
    top->GetGameObject()->GetComponentsInChildren(buttons_);
    for (engine::Button* b : buttons_)
        if (Usable(b)) return b;
    return nullptr;
}

bool UIKeyRouter::Submit() {
    engine::Button* b = FocusedButton();
    if (!b) return false;
    b->Press();
    return true;
}

bool UIKeyRouter::Cancel() {
    framework::UIForm* top = TopForm();
    if (!top) return false;
    if (IsPopUp(*top)) {
        if (auto* form = dynamic_cast<UGuiForm*>(top->Logic()))
            UIExtension::CloseUIForm(ui_, form);
        else
            ui_->CloseUIForm(top);
        return true;
    }
    if (!dynamic_cast<const UIMainForm*>(top->Logic())) return false;
    // The open request can be refused, for instance when a single-instance settings form is still
    // loading; Cancel then reports false.
    return UIExtension::OpenUIForm(ui_, EnumUIForm::UISetForm).has_value();
}

void UIKeyRouter::TrackPointer() {
    engine::EventSystem* events = engine::EventSystem::Current();
    const engine::PointerEventData* mouse = events ? events->GetPointer(engine::EventSystem::kMousePointer) : nullptr;
    engine::GameObject* over = mouse ? mouse->pointerEnter.Get() : nullptr;
    if (!over) return;  // the focus stays on the last button until the pointer meets another
    // The pointer is often over a label or icon inside a button, so the search goes up through the
    // parents.
    if (engine::Button* b = over->GetComponentInParent<engine::Button>(); b && b != hovered_.Get()) hovered_ = b;
}

bool UIKeyRouter::Pressed(std::string_view path, bool& wasDown) {
    engine::InputSystem* input = engine::InputSystem::Current();
    const bool down = input && input->ReadControl(path).x > 0.5f;
    // Only the change from up to down counts: readings of up, down, down, up give one press, on
    // the second. With no input system the key reads as up.
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}

void UIKeyRouter::OnUpdate() {
    // Covers a form manager that was added to the world after this system was attached.
    if (!ui_ && world_) ui_ = world_->GetSystem<framework::UIManager>();
    TrackPointer();
    bool submit = false;
    // The |= does not short-circuit, so every key's down state is updated each frame. submitDown_
    // has one entry per path, and the two arrays must grow together.
    for (size_t i = 0; i < std::size(SubmitPaths); ++i) submit |= Pressed(SubmitPaths[i], submitDown_[i]);
    const bool cancel = Pressed(CancelPath, cancelDown_);
    // This test comes after the polling, so a key held since before the manager existed is not
    // taken for a new press later.
    if (!ui_) return;
    // When both arrive in the same frame, cancel wins and the submit is dropped.
    if (cancel)
        Cancel();
    else if (submit)
        Submit();
}

void InstallUIKeyRouter(engine::World& world) {
    // A repeated call adds nothing, which keeps one press from being handled by two routers.
    if (!world.GetSystem<UIKeyRouter>()) world.AddSystem(std::make_unique<UIKeyRouter>());
}

}  // namespace Marova
