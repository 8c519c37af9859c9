/*
 * Keeps one material label over a world point or at a screen point. m_params holds what is shown:
 * opening and updateMat change it, Redraw writes it into the item, and Placement moves the item on
 * every update. Hiding by the owner is remembered in hidden_ and outlasts redraws and placement
 * until the owner shows the label again or the form reopens. Size and opacity are tweened on the
 * item and its group, and closing cancels those tweens.
 */
#include "game/actions/UIItemForm.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/actions/UIItem.h"

namespace Marova {

void UIItemForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    item = GetComponentInChildren<UIItem>(true);
    if (!item) return;
    itemGroup = item->GetGameObject()->GetComponent<engine::CanvasGroup>();
    // Has to come before the two lines below, which copy the text pointers that Awake looks up.
    item->Awake();  // finds its widgets even when it starts inactive
    numberText = item->propNumber;
    tipsText = item->tipText;
}

void UIItemForm::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    if (auto* p = dynamic_cast<ADMaterialParams*>(userData))
        m_params = *p;
    else
        m_params = ADMaterialParams{};
    if (m_params.sortingOrder != 0 && m_CachedCanvas) m_CachedCanvas->SetSortingOrder(m_params.sortingOrder);
    hidden_ = false;
    if (engine::Transform* t = ItemTransform()) {
        // A reused form may still carry the scale of its last owner, and a running tween would
        // overwrite the reset below.
        engine::Tweens::KillTweensOf(t);
        t->SetLocalScale({1, 1, 1});
    }
    if (itemGroup) itemGroup->alpha = 1;
    // Must match the scale just reset. If a previous owner's 0 were left here, a new tween to 0
    // would be taken for one already under way and skipped.
    ratio_ = 1;
    Redraw();
    Placement();
}

void UIItemForm::OnClose(bool isShutdown, framework::UserData* userData) {
    if (engine::Transform* t = ItemTransform()) engine::Tweens::KillTweensOf(t);
    if (itemGroup) engine::Tweens::KillTweensOf(itemGroup);
    UGuiForm::OnClose(isShutdown, userData);
}

void UIItemForm::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    // Every frame: the canvas lays the item out again after it opens.
    Placement();
}

engine::Transform* UIItemForm::ItemTransform() const { return item ? item->GetTransform() : nullptr; }

void UIItemForm::updateMat(EnumMaterial matId, int number) {
    m_params.awardParams.item.id = matId;
    m_params.awardParams.item.number = number;
    // A leftover tip would keep covering the new amount.
    m_params.awardParams.item.tip.reset();
    Redraw();
}

void UIItemForm::updateMat(EnumMaterial matId, const std::string& tips) {
    m_params.awardParams.item.id = matId;
    m_params.awardParams.item.number = 0;
    m_params.awardParams.item.tip = tips;
    Redraw();
}

// A label with a text shows the text in place of the amount.
void UIItemForm::Redraw() {
    if (!item) return;
    const MaterialItem& shown = m_params.awardParams.item;
    item->loadData(shown.id, shown.number, shown.numberPre.value_or(std::string()));
    const bool tipped = shown.tip.has_value();
    if (tipped) item->setTip(*shown.tip);
    if (numberText && numberText != tipsText) numberText->GetGameObject()->SetActive(!tipped);
    if (tipsText) tipsText->GetGameObject()->SetActive(tipped);
    // loadData switches the item on for any real material, so the owner's hiding has to be applied
    // again after it.
    if (hidden_) item->GetGameObject()->SetActive(false);
}

void UIItemForm::Placement() {
    engine::Transform* t = ItemTransform();
    if (!t) return;
    if (m_params.isScreenPos) {
        t->SetPosition({m_params.uiPosition.x, m_params.uiPosition.y, 0});
        // A fixed screen point has no depth to test, so visibility stays as Redraw and
        // SetItemVisible left it.
        return;
    }
    engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the label keeps its last position and visibility.
    if (!cam) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(m_params.uiPosition);
    t->SetPosition({screen.x, screen.y, 0});
    // Behind the camera the projection mirrors; nothing is shown there.
    const bool visible = !hidden_ && screen.z > 0 && m_params.awardParams.item.id != EnumMaterial::None;
    if (item->GetGameObject()->ActiveSelf() != visible) item->GetGameObject()->SetActive(visible);
}

void UIItemForm::SetItemVisible(bool visible) {
    hidden_ = !visible;
    if (!item) return;
    item->GetGameObject()->SetActive(visible && m_params.awardParams.item.id != EnumMaterial::None);
    // Places the label at once instead of at the next update, so it does not appear at an outdated
    // point or while its anchor is behind the camera.
    if (visible) Placement();
}

bool UIItemForm::ItemVisible() const { return item && item->GetGameObject()->ActiveSelf(); }

void UIItemForm::SetRatio(float ratio, float duration) {
    engine::Transform* t = ItemTransform();
    if (!t) return;
    // Owners ask every 0.2 s; a ratio already on its way needs no new tween.
    if (ratio == ratio_ && duration > 0) return;
    ratio_ = ratio;
    const engine::Vector3 scale(ratio, ratio, 1);
    // A tween still running would go on writing its own values over the new ratio, including one
    // that is set at once.
    engine::Tweens::KillTweensOf(t);
    if (itemGroup) engine::Tweens::KillTweensOf(itemGroup);
    if (duration <= 0) {
        t->SetLocalScale(scale);
        if (itemGroup) itemGroup->alpha = ratio;
        return;
    }
    engine::Tweens::Scale(t, scale, duration);
    // The lambdas capture the group itself, not this form. Passing it as the last argument also
    // makes it the tween's target, which is how KillTweensOf(itemGroup) finds it.
    if (engine::CanvasGroup* g = itemGroup)
        engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, ratio, duration, g);
}

}  // namespace Marova
