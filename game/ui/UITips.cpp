/*
 * Fills, places and animates short-lived tip forms. OnInit finds the child widgets by name, and
 * OnOpen copies the parameters, calls the virtual initData for content and position, then starts
 * the rise and the closing timer. The background is fitted later, in OnUpdate, once the text has a
 * measurable width. The two derived tips replace initData but still go through ApplyStyle and
 * Placement, and they share the base's opening, timing and closing.
 */
#include "game/ui/UITips.h"

#include <charconv>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/Localization.h"
#include "game/data/ProgressionRows.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"

namespace Marova {

namespace {
std::string VecText(engine::Vector3 v) {
    char buf[96];
    // Very large floats can need more than the 96 characters; snprintf then cuts the text and
    // still terminates it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
}  // namespace

// The template body is in this source file, so it can be instantiated only from here; the derived
// tips that use it are defined below.
template <class T>
T* UITips::FindChild(const char* name) const {
    engine::Transform* t = GetTransform()->FindDeep(name);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

void UITips::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    bgImage = FindChild<engine::Image>("bgImage");
    bgImage2 = FindChild<engine::Image>("bgImage2");
    tipText = FindChild<engine::Text>("tipText");
    // Falls back to the first text found below the form, which in a derived tip may be one of its
    // own named texts.
    if (!tipText) tipText = GetComponentInChildren<engine::Text>(true);
}

void UITips::OnOpen(framework::UserData* userData) {
    UGuiForm::OnOpen(userData);
    // The record may be freed once the form has opened, so it is copied. Missing data or data of
    // another type gives the defaults, so values from an earlier opening do not linger.
    if (auto* p = dynamic_cast<UITipParams*>(userData))
        m_params = *p;
    else
        m_params = UITipParams{};
    // Has to come before the rise: MoveY takes its target from the current height. Placed at y
    // 540, the tip moves to 740.
    initData();
    m_sizeAdjusted = false;
    engine::Transform* t = GetTransform();
    // A move left from an earlier opening would otherwise compete with the new one for the
    // position.
    engine::Tweens::KillTweensOf(t);
    engine::Tweens::MoveY(t, t->Position().y + RiseDistance, RiseTime);
    // A delayed call, not a routine: the resume that follows every opening restarts the routines.
    engine::Tweens::KillTweensOf(this);
    // Passing this as the call's target lets KillTweensOf(this) cancel it, here on reopening and
    // in OnClose.
    engine::Tweens::DelayedCall(m_params.ttl, [this] { Close(true); }, this);
}

void UITips::OnClose(bool isShutdown, framework::UserData* userData) {
    engine::Tweens::KillTweensOf(GetTransform());
    // The delayed call captures this, so it must not outlive the opening; left pending, it could
    // close a later use of the form early.
    engine::Tweens::KillTweensOf(this);
    UGuiForm::OnClose(isShutdown, userData);
}

void UITips::ApplyStyle() {
    const bool bubble = m_params.style == UITipStyle::Bubble;
    if (bgImage2) bgImage2->GetGameObject()->SetActive(bubble);
    if (bgImage) bgImage->GetGameObject()->SetActive(!bubble);
    if (!tipText) return;
    auto* outline = tipText->GetGameObject()->GetComponent<engine::Outline>();
    // Byte colour values are divided by 255 to give the 0 to 1 range.
    tipText->color = bubble ? engine::Color{120 / 255.f, 57 / 255.f, 17 / 255.f, 1} : engine::Color{1, 1, 1, 1};
    if (outline) outline->SetEnabled(bubble);
}

void UITips::initData() {
    ApplyStyle();
    if (tipText) tipText->SetText(m_params.tips);
    Placement();
}

// Runs once per opening, from initData, so the tip does not track an anchor that moves afterwards.
void UITips::Placement() {
    engine::Transform* t = GetTransform();
    if (!m_params.m_follow) {
        // The parent's origin: the centre of the screen.
        t->SetLocalPosition({0, 0, 0});
        return;
    }
    const TipAnchor& anchor = *m_params.m_follow;
    engine::Vector3 world;
    if (engine::Transform* follow = anchor.Follow.Get()) {
        // The offset goes through the followed object's transform and so turns and scales with it;
        // in the other branch it is added along the world axes.
        world = follow->TransformPoint(anchor.Offset);
        engine::Log::Info("tips hahaha");
    } else {
        world = anchor.Position + anchor.Offset;
    }
    engine::Log::Info("tips follow pos " + VecText(world));
    // Without a main camera the position is left as it was. Depth is dropped, since only the
    // screen x and y place the tip.
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vector3 screen = cam->WorldToScreenPoint(world);
        t->SetPosition({screen.x, screen.y, 0});
    }
}

void UITips::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    if (m_sizeAdjusted) return;
    if (!bgImage || !tipText) {
        m_sizeAdjusted = true;
        return;
    }
    // The text is measured once it has been laid out.
    const float width = tipText->PreferredWidth();
    // No width yet means the layout has not produced one; the flag stays false and the next frame
    // tries again.
    if (width <= 0) return;
    const engine::Vector2 size(width, tipText->PreferredHeight());
    // The padding is a fixed margin around the text: for 200 by 40 the plain background becomes
    // 230 by 60 and the bubble 230 by 80.
    if (auto* r = bgImage->GetRectTransform()) r->SetSizeDelta(size + engine::Vector2(30, 20));
    if (bgImage2)
        if (auto* r = bgImage2->GetRectTransform()) r->SetSizeDelta(size + engine::Vector2(30, 40));
    m_sizeAdjusted = true;
}

// ---- rank-up tip ----

void UIRankUpTips::OnInit(framework::UserData* userData) {
    UITips::OnInit(userData);
    titleText = FindChild<engine::Text>("title");
    valueText = FindChild<engine::Text>("value");
    newValueText = FindChild<engine::Text>("newValue");
}

void UIRankUpTips::initData() {
    ApplyStyle();
    // A named empty list lets p refer to either vector without a copy, and it must live as long as
    // p does.
    const std::vector<std::string> none;
    const auto& p = m_params.tipParams ? *m_params.tipParams : none;
    // Each size test guards one index, so a short list leaves the remaining texts unchanged.
    if (titleText && p.size() > 0) titleText->SetText(p[0]);
    if (valueText && p.size() > 1) valueText->SetText(p[1]);
    if (newValueText && p.size() > 2) newValueText->SetText(p[2]);
    // tipText may be one of the three value texts through the fallback in UITips::OnInit; writing
    // tips there would overwrite the value just set.
    if (tipText && tipText != titleText && tipText != valueText && tipText != newValueText)
        tipText->SetText(m_params.tips);
    Placement();
}

// ---- equipment rank-limit tip ----

void UIEquipRankLimit::OnInit(framework::UserData* userData) {
    UITips::OnInit(userData);
    equipImage = FindChild<engine::Image>("equipImage");
}

void UIEquipRankLimit::initData() {
    ApplyStyle();
    const std::vector<std::string> none;
    const auto& p = m_params.tipParams ? *m_params.tipParams : none;
    const std::string kind = p.size() > 0 ? p[0] : std::string();
    const std::string level = p.size() > 1 ? p[1] : std::string();
    if (tipText) {
        std::string text = m_params.tips;
        // The search resumes after the inserted level, so inserted text is not scanned again. With
        // level 12, "Need {0}" matches at 5, becomes "Need 12" and the search goes on from 7.
        for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + level.size()))
            text.replace(at, 3, level);
        tipText->SetText(text);
    }
    int needLevel = 0;
    // Empty or non-numeric text leaves needLevel at 0, as from_chars reports failure without
    // throwing.
    std::from_chars(level.data(), level.data() + level.size(), needLevel);
    if (equipImage && GameEntry::DataTable)
        if (auto* equips = GameEntry::DataTable->GetDataTable<DREquip>())
            if (const DREquip* row = equips->GetDataRow(
                    [&](const DREquip& e) { return e.Kind() == kind && e.Level() == needLevel; }))
                UtilsUtility::loadSprite(AssetUtility::getEquipAsset(row->AppearanceOutLine()), equipImage);
    Placement();
}

}  // namespace Marova
