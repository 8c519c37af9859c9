/*
 * Shows one material offer and pays it out after a rewarded video. Opening copies the offer,
 * counts the opening and draws the item; each update then puts the panel back over its point. A
 * click hands the dispatcher a callback with its own copy of the offer, so the payment does not
 * depend on the popup still being there. The opening count and the granted flag only decide
 * whether that callback may also mark and close the popup.
 */
#include "game/actions/UIADMaterial.h"

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/localization/Localization.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/actions/UIItem.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/GatherBarComponent.h"
#include "game/world/GatherBarItem.h"
#include "game/ui/UIChild.h"

namespace Marova {

void UIADMaterial::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* root = GetTransform();
    panel = root->FindDeep("panel");
    // With the root standing in for the panel, Placement leaves position and visibility alone, so
    // such a template stays where its layout puts it.
    if (!panel) panel = root;
    item = GetComponentInChildren<UIItem>(true);
    if (item) item->Awake();  // finds its widgets even when it starts inactive
    videoBtn = FindChildComponent<engine::Button>(root, "videoBtn");
    titleText = FindChildComponent<engine::Text>(root, "titleText");
    videoText = FindChildComponent<engine::Text>(root, "videoText");
    if (videoBtn)
        videoBtn->onClick.AddListener([this] { videoClick(); });
    else
        engine::Log::Error("UIADMaterial: the template has no videoBtn (a child with a Button)");
}

void UIADMaterial::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    if (auto* p = dynamic_cast<ADMaterialParams*>(userData))
        m_params = *p;
    else
        m_params = ADMaterialParams{};
    // A late callback compares this count with the one it captured: if opening 3 asked and the
    // popup is now on opening 4, the reward is paid but the popup stays open.
    ++opening_;
    granted_ = false;
    // An order of 0 means the opener has no wish of its own, and the form keeps the order it
    // already has.
    if (m_params.sortingOrder != 0 && m_CachedCanvas) m_CachedCanvas->SetSortingOrder(m_params.sortingOrder);
    Localize(titleText, TitleKey);
    Localize(videoText, VideoKey);
    Redraw();
    Placement();
}

void UIADMaterial::OnClose(bool isShutdown, framework::UserData* userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The opener's callback may hold its owner; a pooled popup keeps nothing of it.
    m_params = ADMaterialParams{};
}

void UIADMaterial::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    Placement();
}

void UIADMaterial::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    if (m_params.sortingOrder != 0 && m_CachedCanvas) m_CachedCanvas->SetSortingOrder(m_params.sortingOrder);
}

engine::Transform* UIADMaterial::PanelTransform() const { return panel; }

bool UIADMaterial::PanelVisible() const { return panel && panel->GetGameObject()->ActiveInHierarchy(); }

void UIADMaterial::Localize(engine::Text* text, const char* key) {
    framework::Localization* loc = GameEntry::Localization;
    // A key without a translation leaves the template's own text standing.
    if (text && loc && loc->HasRawString(key)) text->SetText(loc->GetString(key));
}

void UIADMaterial::Redraw() {
    if (!item) return;
    const MaterialItem& shown = m_params.awardParams.item;
    item->loadData(shown.id, shown.number, shown.numberPre.value_or(std::string()));
}

engine::Vector3 UIADMaterial::ScreenPoint(const ADMaterialParams& offer) {
    // A screen point has no depth, so z = 1 lets it pass the z > 0 test in Placement. A missing
    // camera answers z = -1, which hides the panel.
    if (offer.isScreenPos) return {offer.uiPosition.x, offer.uiPosition.y, 1};
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->WorldToScreenPoint(offer.uiPosition) : engine::Vector3(0, 0, -1);
}

void UIADMaterial::Placement() {
    // Without a separate panel there is nothing to move: hiding the root would switch off the
    // whole form.
    if (!panel || panel == GetTransform()) return;
    const engine::Vector3 screen = ScreenPoint(m_params);
    // Behind the camera the projection mirrors; nothing is shown there.
    const bool visible = screen.z > 0 && m_params.awardParams.item.id != EnumMaterial::None;
    if (visible) panel->SetPosition({screen.x, screen.y, 0});
    // Runs every frame, so the active state is touched only when it changes. The position is set
    // before this, so a panel that reappears is already at its new point.
    if (panel->GetGameObject()->ActiveSelf() != visible) panel->GetGameObject()->SetActive(visible);
}

void UIADMaterial::videoClick() {
    // After the payout the popup may still be fading out; a click in that time asks for no further
    // video.
    if (granted_) return;
    PlayerActionComponent* action = GameEntry::PlayerAction;
    if (!action) {
        engine::Log::Error("UIADMaterial: no player action dispatcher to ask for the video");
        return;
    }
    // The reward may come after the popup was closed (the owner left meanwhile) or reused by
    // another offer: it pays this offer and closes only the opening that asked.
    auto offer = std::make_shared<ADMaterialParams>(m_params);
    action->ShowRewardAD(offer->awardParams.RewardVideoType,
                         [self = engine::Ref<UIADMaterial>(this), offer, opening = opening_](bool rewarded) {
                             if (!rewarded) return;
                             UIADMaterial* form = self.Get();
                             // Worked out before Grant, because the opener's callback runs in
                             // there and may close or reopen this form. The reference comes back
                             // null if the form was destroyed, and the rest of the test then stops
                             // at once.
                             const bool showing = form && form->opening_ == opening && !form->granted_ &&
                                                  form->GetUIForm() && form->GetUIForm()->IsOpen();
                             // Projected when the reward arrives, not at the click, so a camera
                             // that moved meanwhile is accounted for. While the popup is still
                             // showing, the item's actual position replaces this point.
                             engine::Vector3 at = ScreenPoint(*offer);
                             if (showing && form->item) at = form->item->GetTransform()->Position();
                             // Set before Grant so that anything the opener's callback triggers
                             // already finds this opening paid out.
                             if (showing) form->granted_ = true;
                             Grant(*offer, at);
                             if (showing) form->Close();
                         });
}

void UIADMaterial::Grant(const ADMaterialParams& offer, engine::Vector3 screenPoint) {
    const MaterialItem& reward = offer.awardParams.item;
    // The grant is requested before the opener's callback and the award event, so whatever those
    // two set off comes after it.
    if (PlayerActionComponent* action = GameEntry::PlayerAction) action->getMatialItem(reward);
    if (offer.awardParams.m_video_callback) offer.awardParams.m_video_callback(true);
    if (GameEntry::Event)
        GameEntry::Event->Fire(nullptr, AwardAnimatorEventArgs::Create(std::make_shared<std::vector<MaterialItem>>(
                                            std::vector<MaterialItem>{reward})));
    GatherBarComponent* bars = GameEntry::GatherBar;
    // An offer of None gets no gain label, though the callback and the event have gone out by now.
    if (!bars || reward.id == EnumMaterial::None) return;
    auto anchor = std::make_shared<EntityDataFollower>(0, 0);
    anchor->screenPosition = {screenPoint.x, screenPoint.y, 0};
    if (GatherBarItem* bar = bars->ShowBar(anchor, reward.id, reward.number))
        if (auto* canvas = bar->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(GainBarOrder);
}

}  // namespace Marova
