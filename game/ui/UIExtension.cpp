/*
 * Turns a form id into a table row and then an asset name, by which the form manager opens and
 * finds forms. Open requests all pass through one helper in the unnamed namespace, which applies
 * the single-instance rule and reports a refusal as an empty optional. The tip functions fill a
 * UITipParams on the stack, which is copied into a shared record and kept alive by the request's
 * callbacks while the form loads. The value movers at the end share one coroutine and differ only
 * in how they read and write their target.
 */
#include "game/ui/UIExtension.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/Localization.h"
#include "framework/uiform/UIManager.h"
#include "game/data/WorldRows.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UGuiForm.h"

namespace Marova {

const DRUIForm* UIExtension::GetFormRow(EnumUIForm uiFormId) {
    // Both the service and the table may be absent, so callers have to handle null even for a
    // valid id.
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DRUIForm>();
    return table ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
}

std::string UIExtension::GetFormAsset(const DRUIForm& row) { return AssetUtility::GetUIFormAsset(row.Name()); }

const char* UIExtension::GroupName(const DRUIForm& row) {
    // One group id maps to the ad group; every other id in the table, known or not, lands in the
    // default group.
    return row.UIGroupId() == UIGroupAD ? AdGroupName : DefaultGroupName;
}

namespace {

// Common path of both OpenUIForm overloads. The row supplies the asset, the group and the pause
// flag, while userData goes through as a bare pointer whose lifetime is the caller's concern.
std::optional<int> Open(framework::UIManager* ui, EnumUIForm id, framework::UserData* userData,
                        framework::OpenUIFormCallbacks callbacks) {
    const DRUIForm* row = UIExtension::GetFormRow(id);
    if (!ui || !row) {
        // Only a missing row is logged, as that is a data error; a null manager gives an empty
        // result silently.
        if (!row) engine::Log::Error("UIExtension: no UIForm row for form " + EnumToString(id));
        return std::nullopt;
    }
    const std::string asset = UIExtension::GetFormAsset(*row);
    // A single-instance form is never opened twice, not even while the first is still loading.
    if (!row->AllowMultiInstance() && (ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset))) return std::nullopt;
    int serial = ui->OpenUIForm(asset, UIExtension::GroupName(*row), Constant::AssetPriority::UIFormAsset,
                                row->PauseCoveredUIForm(), userData, std::move(callbacks));
    // Serial 0 means the manager did not take the request, so callers never see it as an id.
    if (serial == 0) return std::nullopt;
    return serial;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                           framework::UserData* userData) {
    return Open(uiComponent, uiFormId, userData, {});
}

// For records with no other owner. The manager gets only the raw pointer, so a form that needs the
// data after opening must copy it, as UITips::OnOpen does.
std::optional<int> UIExtension::OpenUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                           std::shared_ptr<framework::UserData> userData) {
    // The callbacks own the record: they live exactly as long as the request.
    framework::OpenUIFormCallbacks keep;
    // Both callbacks have empty bodies and exist for their captures: each holds a reference to the
    // record. If Open returns early, keep is destroyed with it and its references are released.
    keep.success = [userData](framework::UIForm*, float, framework::UserData*) {};
    keep.failure = [userData](int, const std::string&, const std::string&, framework::UserData*) {};
    return Open(uiComponent, uiFormId, userData.get(), std::move(keep));
}

// Asks for the form's logic, so a form that is present without a logic object counts as absent
// here.
bool UIExtension::HasUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId, const std::string& uiGroupName) {
    return GetUIForm(uiComponent, uiFormId, uiGroupName) != nullptr;
}

framework::UIFormLogic* UIExtension::GetUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                               const std::string& uiGroupName) {
    const DRUIForm* row = GetFormRow(uiFormId);
    if (!uiComponent || !row) return nullptr;
    const std::string asset = GetFormAsset(*row);
    framework::UIForm* form = nullptr;
    // The two lookups differ in scope: the manager searches across its groups, while a named group
    // that does not exist ends the search with null instead of widening it.
    if (uiGroupName.empty()) {
        form = uiComponent->GetUIForm(asset);
    } else {
        framework::UIGroup* group = uiComponent->GetUIGroup(uiGroupName);
        if (!group) return nullptr;
        form = group->GetUIForm(asset);
    }
    return form ? form->Logic() : nullptr;
}

void UIExtension::CloseUIForm(framework::UIManager* uiComponent, UGuiForm* uiForm) {
    // The logic object may not be attached to a form, in which case there is nothing to hand to
    // the manager.
    if (!uiComponent || !uiForm || !uiForm->GetUIForm()) return;
    uiComponent->CloseUIForm(uiForm->GetUIForm());
}

std::optional<int> UIExtension::OpenTipForm(framework::UIManager* uiComponent, EnumUIForm id,
                                            const UITipParams& param) {
    // The caller's parameters are copied to the heap because the form may open after this call has
    // returned, when a local UITipParams is already gone.
    return OpenUIForm(uiComponent, id, std::make_shared<UITipParams>(param));
}

std::optional<int> UIExtension::OpenTips(framework::UIManager* uiComponent, EnumErrorCode code,
                                         std::optional<std::vector<std::string>> tipParams,
                                         std::optional<TipAnchor> follow) {
    const std::string name(EnumName(code));
    // The enumerator's name doubles as the dictionary key. Checking the key first means a code
    // without a text opens no tip at all, rather than one showing a raw key.
    if (!GameEntry::Localization || name.empty() || !GameEntry::Localization->HasRawString(name)) return std::nullopt;
    UITipParams p;
    p.tips = GameEntry::Localization->GetString(name);
    p.tipParams = std::move(tipParams);
    p.m_follow = std::move(follow);
    return OpenTipForm(uiComponent, EnumUIForm::UITips, p);
}

std::optional<int> UIExtension::OpenTips(framework::UIManager* uiComponent, const std::string& msg,
                                         std::optional<std::vector<std::string>> tipParams) {
    UITipParams p;
    // The message goes in unchanged, with no dictionary lookup, so callers localize it beforehand.
    p.tips = msg;
    p.tipParams = std::move(tipParams);
    return OpenTipForm(uiComponent, EnumUIForm::UITips, p);
}

std::optional<int> UIExtension::OpenTips(framework::UIManager* uiComponent, const UITipParams& param) {
    return OpenTipForm(uiComponent, EnumUIForm::UITips, param);
}

std::optional<int> UIExtension::OpenEquipRankLimit(framework::UIManager* uiComponent, std::optional<TipAnchor> follow,
                                                   const std::string& weaponKind, int needRank) {
    if (!GameEntry::Localization || !GameEntry::Localization->HasRawString("RANK_LIMIT")) return std::nullopt;
    engine::Log::Info("show ranklimnit");
    UITipParams p;
    p.tips = GameEntry::Localization->GetString("RANK_LIMIT");
    // The order is a contract with UIEquipRankLimit::initData: index 0 is the kind, index 1 the
    // rank. The rank travels as decimal text, is put into the message there and is parsed back
    // into a number for the equipment lookup.
    p.tipParams = std::vector<std::string>{weaponKind, std::to_string(needRank)};
    p.m_follow = std::move(follow);
    return OpenTipForm(uiComponent, EnumUIForm::UIEquipRankLimit, p);
}

std::optional<int> UIExtension::OpenRankUpTips(framework::UIManager* uiComponent, std::optional<TipAnchor> follow,
                                               const std::string& equip, const std::string& value,
                                               const std::string& newValue) {
    UITipParams p;
    // Without the localization service the key itself becomes the title, so the tip still opens,
    // unlike the rank-limit tip, which is dropped.
    const std::string title =
        GameEntry::Localization ? GameEntry::Localization->GetString("RankUpTitle." + equip) : "RankUpTitle." + equip;
    // UIRankUpTips::initData reads these by position: title, old value, new value. The tips field
    // stays empty.
    p.tipParams = std::vector<std::string>{title, value, newValue};
    p.m_follow = std::move(follow);
    // Longer than the default of 1 second: the rise takes 1 second, leaving about 1.5 seconds at
    // rest to read the values.
    p.ttl = 2.5f;
    return OpenTipForm(uiComponent, EnumUIForm::UIRankUpTips, p);
}

namespace {

// Get and Set are taken by value on purpose: the coroutine frame keeps its own copies, whereas
// references to the callers' temporary lambdas would dangle after the first suspension.
template <class Target, class Get, class Set>
engine::Routine MoveLinear(Target* raw, float to, float duration, Get get, Set set) {
    // The target can be destroyed while the routine waits, so it is held through a Ref and tested
    // again after each wait; the raw pointer is not used past this line.
    engine::Ref<Target> target(raw);
    if (!target) co_return;
    const float from = get(*target);
    float time = 0;
    // Time advances before the first write, so the first step already moves. From 0 to 1 over 1
    // second with frames of 0.25 the writes are 0.25, 0.5, 0.75 and 1, and the closing write after
    // the loop sets the exact target even if the last frame overshot. A duration of zero or less
    // skips the loop, and with it the division, and jumps straight to the target.
    while (time < duration) {
        time += engine::Time::DeltaTime();
        set(*target, engine::math::Lerp(from, to, time / duration));
        co_await engine::EndOfFrame();
        if (!target) co_return;
    }
    set(*target, to);
}

}  // namespace

engine::Routine UIExtension::FadeToAlpha(engine::CanvasGroup* canvasGroup, float alpha, float duration) {
    return MoveLinear(
        canvasGroup, alpha, duration, [](engine::CanvasGroup& g) { return g.alpha; },
        [](engine::CanvasGroup& g, float v) { g.alpha = v; });
}

engine::Routine UIExtension::SmoothValue(engine::Slider* slider, float value, float duration) {
    return MoveLinear(
        slider, value, duration, [](engine::Slider& s) { return s.Value(); },
        [](engine::Slider& s, float v) { s.SetValue(v); });
}

engine::Routine UIExtension::SmoothValue(engine::Image* image, float value, float duration) {
    return MoveLinear(
        image, value, duration, [](engine::Image& i) { return i.FillAmount(); },
        [](engine::Image& i, float v) { i.SetFillAmount(v); });
}

}  // namespace Marova
