/*
 * Runs a gate that the hero opens by staying in its entry and paying. While an octopus holds the
 * pre-lock, entering first runs the Warning routine, and Paying follows only if the hero is still
 * inside. Paying goes step by step, saves each step, and on the last one sets openPending_, which
 * OnUpdate turns into UnlockHex. Prerequisite hexes, reported by the unlock event, keep the entry
 * inactive until enough are open. A separate label form, reached through its id, shows the
 * progress.
 */
#include "game/avatar/EntityGuard.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/event/EventManager.h"
#include "framework/localization/Localization.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIFormLogic.h"
#include "framework/uiform/UIManager.h"
#include "game/actions/ActionData.h"
#include "game/actions/ADMaterialParams.h"
#include "game/actions/UIItemForm.h"
#include "game/avatar/HexGuard.h"
#include "game/data/WorldRows.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/world/EntityExtension.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

// Read at every show, as the tiles do: a pooled instance must work on this show's record.
void EntityGuard::OnShow(framework::UserData* userData) {
    EntityUnlockable::OnShow(userData);
    auto* data = dynamic_cast<HexItemEntityData*>(m_EntityData.get());
    if (!data) return;
    m_hexItemInfo = data->rawHexItemInfo;
    ReadHexRow(m_hexItemInfo, data->rawHexRowData);
    mapItem = RecordOf(*data);
    m_contacted = false;
    openPending_ = false;
    m_preUnlocking = false;
    m_preArrowMatId = EnumMaterial::None;
    m_barId = -1;
    barVisible_ = true;
    // The cover stops the hero at its rim: the entry reaches out to it, as on every locked tile.
    ReachCoverRim(m_hexItemInfo.Scale);
    // The octopus is a scene object found by path. A gate that finds none has no pre-lock, so
    // entering it leads straight to paying.
    engine::GameObject* octopus = engine::GameObject::Find(OctopusPath);
    m_relateTransform = octopus ? octopus->GetTransform() : nullptr;
    m_preLocked = octopus != nullptr;

    // The flag also records that the event is subscribed; OnHide relies on it to unsubscribe
    // exactly when OnShow subscribed.
    m_subEvent = WaitsForPrerequisites(m_hexItemInfo, *mapItem);
    SetEntryActive(!m_subEvent);
    if (m_subEvent && GameEntry::Event) GameEntry::Event->Subscribe(this, &EntityGuard::OnUnlockHexItem);
    // Otherwise the label comes later: from HideHint after the warning, or from OnUnlockHexItem
    // once the prerequisites are met.
    if (!m_subEvent && !m_preLocked) InitBar();
    AdjustHint();
}

void EntityGuard::OnHide(bool isShutdown, framework::UserData* userData) {
    StopUnlock();
    EntityUnlockable::OnHide(isShutdown, userData);
    if (m_subEvent && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &EntityGuard::OnUnlockHexItem);
    m_subEvent = false;
    RemoveBar();
}

void EntityGuard::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityUnlockable::OnUpdate(elapseSeconds, realElapseSeconds);
    // barVisible_ is only the wish. The form may still be loading when it is set, so it is applied
    // here as soon as the form can be reached, and only when the two differ.
    if (UIItemForm* bar = Bar(); bar && bar->HiddenByOwner() == barVisible_) bar->SetItemVisible(barVisible_);
    CheckInScreen(elapseSeconds);
    if (!openPending_) return;
    // Cleared first, so one finished payment opens the gate once.
    openPending_ = false;
    UnlockHex();
}

bool EntityGuard::IsValid() const {
    engine::Transform* entry = unlockEntry.Get();
    return entry && entry->GetGameObject()->ActiveSelf();
}

void EntityGuard::SetEntryActive(bool active) {
    if (engine::Transform* entry = unlockEntry.Get()) entry->GetGameObject()->SetActive(active);
}

HexGuard* EntityGuard::Octopus() const {
    engine::Transform* t = m_relateTransform.Get();
    return t ? t->GetGameObject()->GetComponent<HexGuard>() : nullptr;
}

// ---- entering and leaving ----

void EntityGuard::TriggerEnter(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    StartUnlock();
}

void EntityGuard::TriggerExit(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    StopUnlock();
}

void EntityGuard::StartUnlock() {
    m_contacted = true;
    if (m_preLocked) {
        // Leaving and coming back during the warning must not start a second one; the running
        // routine reads m_contacted at its end.
        if (!m_preUnlocking) {
            m_preUnlocking = true;
            warning_ = StartRoutine(Warning());
        }
        return;
    }
    StartPaying();
}

// The warning is not stopped by leaving: the pre-lock ends with it either way.
void EntityGuard::StopUnlock() {
    m_contacted = false;
    m_preArrowMatId = EnumMaterial::None;
    // Only the routine stops. What was paid is already in the progress record, and the next entry
    // goes on from there.
    if (paying_) StopRoutine(paying_);
    paying_ = 0;
    HideHexAd();
}

void EntityGuard::StartPaying() {
    // At most one payment routine may run, or the hero would pay at double pace.
    if (paying_) StopRoutine(paying_);
    paying_ = StartRoutine(Paying());
}

engine::Routine EntityGuard::Warning() {
    SoundExtension::PlayEffect("OctopusChat");
    ShowHint();
    co_await engine::Wait(m_preWait);
    warning_ = 0;
    // Both flags fall before HideHint, because its InitBar takes the label's visibility from
    // m_preUnlocking; in the other order the label would open hidden.
    m_preLocked = false;
    m_preUnlocking = false;
    HideHint();
    // A hero who waited inside needn't enter again to start paying.
    if (m_contacted) StartPaying();
}

engine::Routine EntityGuard::Paying() {
    // Passing through the entry in less than this wait costs nothing.
    co_await engine::Wait(FirstWait);
    while (true) {
        // One payment step; the result is true once the conditions are met. Label and saved record
        // are updated after each step, so leaving midway loses no progress.
        const bool unlocked = UnlockHexOnce(mapItem->progressDict, m_conditions);
        mapItem->unlocked = unlocked;
        UpdateUIProgress();
        SaveProgress();
        if (unlocked) {
            HideHexAd();
            break;
        }
        co_await engine::Wait(m_wait);
    }
    // The routine is ending, so its handle is cleared and StopUnlock has nothing left to stop.
    paying_ = 0;
    // Opened from the update: the gate hides itself, which must not happen inside its own routine.
    openPending_ = true;
}

void EntityGuard::SaveProgress() {
    if (GameEntry::MapHexData && mapItem) GameEntry::MapHexData->SaveMapProgress(mapItem);
}

// ---- the octopus's words ----

void EntityGuard::Bubble(const char* textKey) {
    engine::Transform* octopus = m_relateTransform.Get();
    if (!octopus || !GameEntry::UI) return;
    UITipParams tip;
    tip.style = UITipStyle::Bubble;
    tip.ttl = HintTime;
    // Without a localization manager the key itself is shown.
    tip.tips = GameEntry::Localization ? GameEntry::Localization->GetString(textKey) : std::string(textKey);
    TipAnchor anchor;
    anchor.Follow = octopus;
    // 2 units above it along world up, whatever its own frame.
    anchor.Offset = octopus->InverseTransformVector({0, 2, 0});
    tip.m_follow = anchor;
    tip.following = true;
    UIExtension::OpenTips(GameEntry::UI, tip);
}

void EntityGuard::ShowHint() {
    if (HexGuard* guard = Octopus()) guard->Warn();
    Bubble("Text.NoMoney");
}

void EntityGuard::HideHint() {
    if (engine::Transform* dialog = m_dialog.Get())
        if (engine::World* world = dialog->GetGameObject()->GetWorld()) world->Destroy(dialog->GetGameObject());
    m_dialog = {};
    InitBar();
}

// ---- the label ----

std::string EntityGuard::ProgressText() const {
    // The label covers the first condition only. With 3 of 10 units paid it reads "3/10", and with
    // no entry in the progress record "0/10".
    if (m_conditions.empty() || !mapItem) return {};
    const UnlockCondition& c = m_conditions.front();
    const std::int32_t* paid = mapItem->progressDict.Find(MapHexDataComponent::GetHexMatKey(c.matId));
    return std::to_string(paid ? *paid : 0) + "/" + std::to_string(c.unlockNumber);
}

UIItemForm* EntityGuard::Bar() const {
    // Looked up by id on each call, since the form can be closed or still loading; callers must
    // expect null.
    if (m_barId < 0 || !GameEntry::UI) return nullptr;
    framework::UIForm* form = GameEntry::UI->GetUIForm(m_barId);
    return form ? dynamic_cast<UIItemForm*>(form->Logic()) : nullptr;
}

void EntityGuard::InitBar() {
    if (m_conditions.empty() || !GameEntry::UI) return;
    // Several paths call this, so a form that is open or loading is kept. A failed opening leaves
    // the id at -1, and a later call may try again.
    if (m_barId >= 0 && (GameEntry::UI->HasUIForm(m_barId) || GameEntry::UI->IsLoadingUIForm(m_barId))) return;
    auto params = ADMaterialParams::getItemIns(GetTransform()->TransformPoint({0, 5, 0}), m_conditions.front().matId,
                                               ProgressText(), false, 0);
    m_barId = UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIItemForm, std::move(params)).value_or(-1);
    barVisible_ = !m_preUnlocking;
}

void EntityGuard::UpdateUIProgress() {
    if (UIItemForm* bar = Bar(); bar && !m_conditions.empty()) bar->updateMat(m_conditions.front().matId, ProgressText());
}

void EntityGuard::UpdateUI() {
    if (UIItemForm* bar = Bar()) bar->SetRatio(ui_ratio, 0.2f);
}

void EntityGuard::RemoveBar() {
    // A form that is still loading is closed too, or it would turn up after the gate has gone.
    if (m_barId >= 0 && GameEntry::UI &&
        (GameEntry::UI->HasUIForm(m_barId) || GameEntry::UI->IsLoadingUIForm(m_barId)))
        GameEntry::UI->CloseUIForm(m_barId);
    m_barId = -1;
}

// ---- opening ----

void EntityGuard::OnUnlockHexItem(void*, const UnlockHexEventArgs& e) {
    if (!e.hexSummary || !mapItem) return;
    // Its own opening is no prerequisite; NotePrerequisite ignores every guid that is none.
    if (!NotePrerequisite(m_hexItemInfo, *mapItem, e.hexSummary->guid)) return;
    // With two prerequisites, the first opening is only noted and saved; the second makes the
    // counts equal and activates the entry. If the octopus still holds the pre-lock, the label
    // waits for the end of the warning.
    if (mapItem->unlockedPreHex.size() == m_hexItemInfo.preunlockHexIds.size()) {
        SetEntryActive(true);
        if (!m_preLocked) InitBar();
    }
    SaveProgress();
}

// The octopus flees; unlike a plain hex there is no opening animation and no map action.
void EntityGuard::UnlockHex() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // A gate without an octopus skips the flight, the bubble and the colliders, and still opens.
    if (engine::Transform* octopus = m_relateTransform.Get()) {
        if (HexGuard* guard = Octopus()) guard->Run();
        // The octopus is the gate's cover: every collider it carries stops blocking the way.
        std::vector<engine::Collider*> colliders;
        octopus->GetGameObject()->GetComponents<engine::Collider>(colliders);
        for (engine::Collider* c : colliders) c->SetEnabled(false);
        SoundExtension::PlayEffect("OctopusChat");
        Bubble("Text.Runaway");
    }
    auto summary = std::make_shared<HexSummary>();
    summary->entityId = Id();
    summary->guid = m_hexItemInfo.Guid;
    summary->mapId = m_hexItemInfo.MapId;
    summary->relateGuid = m_hexItemInfo.RelateGuid;
    summary->extraRelateGuids = m_hexItemInfo.ExtraRelateGuids;
    if (GameEntry::Event) {
        // Other gates waiting for this guid hear of the opening through this event. The player
        // action that follows is a separate message and carries the map id as its city.
        GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(std::move(summary)));
        auto action = std::make_shared<ActionData>();
        action->cityId = static_cast<EnumCity>(m_hexItemInfo.MapId);
        GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(EnumActionType::unLockHex, std::move(action)));
    }
    RemoveBar();
    SoundExtension::PlayEffect("Unlock");
    // Hiding comes last, as the steps above still use this entity's id and record.
    EntityExtension::HideEntity(GetEntity());
}

}  // namespace Marova
