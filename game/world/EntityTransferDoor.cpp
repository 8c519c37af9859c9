/*
 * Takes payment in small steps and turns each completed stage into a saved change of the door
 * model. OnShow binds the door to its scene object and lets SetUp restore the model, the records
 * and the current cost before the label is made. TriggerEnter starts UnlockingHex, which pays into
 * the door's record first and into mapItem later. A paid stage passes through PreUnlcokHex to
 * UpdateLockInfo, which advances lockedIndex, starts the animation and picks the next cost. While
 * m_showingAnimation is set no step is paid; AnimationEnded clears it.
 */
#include "game/world/EntityTransferDoor.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIFormLogic.h"
#include "framework/uiform/UIManager.h"
#include "game/actions/ActionData.h"
#include "game/actions/ADMaterialParams.h"
#include "game/actions/UIItemForm.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/shell/SoundExtension.h"
#include "game/ui/UIExtension.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/LockedItem.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

namespace {

UnlockCondition ConditionOf(const DRAltar& row) {
    UnlockCondition c;
    c.matId = static_cast<EnumMaterial>(row.UnLockMaterial());
    c.unlockNumber = row.Number();
    return c;
}

}  // namespace

// ---- show and hide ----

// Read at every show: the door is shown once per run, but a pooled instance must not keep an
// earlier run's state.
void EntityTransferDoor::OnShow(framework::UserData* userData) {
    EntityUnlockable::OnShow(userData);
    m_relateTransform = {};
    m_activePart = {};
    if (auto* data = dynamic_cast<EntityDataFollower*>(m_EntityData.get())) m_relateTransform = data->Follow;
    if (engine::Transform* relate = m_relateTransform.Get()) {
        // The pose is copied once at show; the door does not follow the scene object afterwards.
        GetTransform()->SetPositionAndRotation(relate->Position(), relate->Rotation());
        m_activePart = relate->Find("active");
    }
    m_altarTable = GameEntry::DataTable ? GameEntry::DataTable->GetDataTable<DRAltar>() : nullptr;
    m_doorUnlocked = false;
    m_showingAnimation = false;
    m_contacted = false;
    m_preArrowMatId = EnumMaterial::None;
    m_particleId = 10;
    m_barId = -1;
    barVisible_ = true;
    mapItem.reset();
    // Must come before SetUp, which switches the entry off again when the door is already
    // complete.
    if (engine::Transform* entry = unlockEntry.Get()) entry->GetGameObject()->SetActive(true);
    SetUp();
    // The flag keeps the handlers from being subscribed twice and lets OnHide unsubscribe just
    // what was subscribed.
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &EntityTransferDoor::OnEntityHide);
        GameEntry::Event->Subscribe(this, &EntityTransferDoor::OnEntityShowFailure);
        subscribed_ = true;
    }
    // InitBar reads the first condition, so it has to run after SetUp has filled m_conditions.
    if (!m_doorUnlocked) {
        InitBar();
        AdjustHint();
    }
}

void EntityTransferDoor::OnHide(bool isShutdown, framework::UserData* userData) {
    // The payment routine is stopped first, so no further step can touch the records or the label
    // during the teardown.
    StopUnlock();
    EntityUnlockable::OnHide(isShutdown, userData);
    if (GameEntry::Event && subscribed_) {
        GameEntry::Event->Unsubscribe(this, &EntityTransferDoor::OnEntityHide);
        GameEntry::Event->Unsubscribe(this, &EntityTransferDoor::OnEntityShowFailure);
    }
    subscribed_ = false;
    RemoveBar();
}

void EntityTransferDoor::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityUnlockable::OnUpdate(elapseSeconds, realElapseSeconds);
    // The label may have opened since it was hidden or shown.
    if (UIItemForm* bar = Bar(); bar && bar->HiddenByOwner() == barVisible_) bar->SetItemVisible(barVisible_);
    CheckInScreen(elapseSeconds);
}

bool EntityTransferDoor::IsValid() const {
    // OnDoorUnlocked switches the entry off, so a completed door is no longer valid.
    engine::Transform* entry = unlockEntry.Get();
    return entry && entry->GetGameObject()->ActiveSelf();
}

// ---- the model ----

int EntityTransferDoor::DoorPartCount() const {
    engine::Transform* active = m_activePart.Get();
    return active ? active->ChildCount() : 0;
}

engine::Transform* EntityTransferDoor::DoorPart(int index) const {
    engine::Transform* active = m_activePart.Get();
    // Callers may pass an index past the last part: UpdateMapItem relies on the null to learn that
    // nothing is left to raise.
    if (!active || index < 0 || index >= active->ChildCount()) return nullptr;
    return active->GetChild(index);
}

engine::Transform* EntityTransferDoor::Base() const {
    engine::Transform* relate = m_relateTransform.Get();
    engine::Transform* base = relate && relate->ChildCount() > 1 ? relate->GetChild(1) : nullptr;
    // A model without a base may have its parts there; they are not a base.
    return base && base != m_activePart.Get() ? base : nullptr;
}

void EntityTransferDoor::ResetBottom(bool unlockedDoor) {
    engine::Transform* base = Base();
    if (!base) return;
    if (base->ChildCount() > 0) {
        engine::Transform* body = base->GetChild(0);
        // A tween still running on the body would overwrite the height set below.
        engine::Tweens::KillTweensOf(body);
        engine::Vector3 p = body->LocalPosition();
        // The repaired height of -3 is where AnimationBottom also ends, so a restored door looks
        // the same as one repaired in this run.
        p.y = unlockedDoor ? -3.f : -0.5f;
        body->SetLocalPosition(p);
    }
    if (base->ChildCount() > 1) base->GetChild(1)->GetGameObject()->SetActive(unlockedDoor);
}

// ---- records and costs ----

void EntityTransferDoor::SetUp() {
    engine::Transform* relate = m_relateTransform.Get();
    // The scene object's name is the key of the door's record, so renaming the object detaches it
    // from saved progress.
    const std::string name = relate ? relate->GetGameObject()->Name() : std::string();
    MapHexDataComponent* map = GameEntry::MapHexData;
    transferDoorData = map ? map->GetTransferProgress(name) : nullptr;
    if (!transferDoorData) {
        transferDoorData = std::make_shared<TransferDoor>();
        transferDoorData->MapGuid = name;
    }
    // A base paid in full whose stage was never recorded (the game stopped in between).
    if (transferDoorData->unlocked && transferDoorData->lockedIndex < 0) transferDoorData->lockedIndex = 0;

    const int parts = DoorPartCount();
    // lockedIndex counts the standing parts once the base is repaired. With three parts, 0 means
    // the base alone, 2 leaves the last part to pay for, and 3 completes the door.
    if (transferDoorData->lockedIndex >= parts) {
        m_doorUnlocked = true;
        OnDoorUnlocked();
    }
    ResetBottom(transferDoorData->unlocked);
    for (int i = 0; i < parts; ++i) DoorPart(i)->GetGameObject()->SetActive(i < transferDoorData->lockedIndex);
    if (transferDoorData->unlocked) {
        // Parts without a row of their own cost what the stage before cost: start from the base's.
        m_conditions.clear();
        // With lockedIndex 2, rows 2, 1 and 0 are tried in that order and the first one found
        // gives the cost. UpdateMapItem then replaces it if row 3 exists.
        for (int stage = transferDoorData->lockedIndex; stage >= 0 && m_conditions.empty(); --stage)
            if (const DRAltar* row = m_altarTable ? m_altarTable->GetDataRow(stage) : nullptr)
                m_conditions.push_back(ConditionOf(*row));
        // For a completed door this finds no part and returns early, so mapItem stays null.
        UpdateMapItem();
        return;
    }
    m_conditions.clear();
    // The table takes precedence for the base; the conditions placed on the scene object serve
    // only when row 0 is absent. If both are missing, the list stays empty, and then neither the
    // label nor the payment routine starts.
    if (const DRAltar* row = m_altarTable ? m_altarTable->GetDataRow(0) : nullptr) {
        m_conditions.push_back(ConditionOf(*row));
    } else if (LockedItem* locked = relate ? relate->GetGameObject()->GetComponent<LockedItem>() : nullptr) {
        m_conditions = locked->conditions;
    }
    if (m_conditions.empty())
        engine::Log::Error("EntityTransferDoor \"" + name +
                           "\": no cost for the base; expected Altar row 0 or a LockedItem with conditions on the door");
}

void EntityTransferDoor::UpdateMapItem() {
    // The next part to raise has the index lockedIndex, but its cost is one row further on because
    // row 0 belongs to the base: with lockedIndex 0, part 0 is paid by row 1. Without such a row
    // the conditions stay as they are.
    engine::Transform* part = DoorPart(transferDoorData->lockedIndex);
    if (!part) return;
    if (const DRAltar* row = m_altarTable ? m_altarTable->GetDataRow(transferDoorData->lockedIndex + 1) : nullptr)
        m_conditions = {ConditionOf(*row)};
    const std::string& name = part->GetGameObject()->Name();
    // Part records are keyed by the part's own object name, so parts need distinct names to keep
    // separate progress.
    mapItem = GameEntry::MapHexData ? GameEntry::MapHexData->GetTransferItemProgress(name) : nullptr;
    if (!mapItem) {
        mapItem = std::make_shared<MapItem>();
        mapItem->MapGuid = name;
    }
}

void EntityTransferDoor::OnDoorUnlocked() {
    if (engine::Transform* entry = unlockEntry.Get()) entry->GetGameObject()->SetActive(false);
    RemoveBar();
}

void EntityTransferDoor::SaveProgress() {
    if (GameEntry::MapHexData && transferDoorData) GameEntry::MapHexData->SaveTransferProgress(transferDoorData);
}

void EntityTransferDoor::SaveItemProgress() {
    if (GameEntry::MapHexData && mapItem) GameEntry::MapHexData->SaveTransferItemProgress(mapItem);
}

// ---- paying ----

void EntityTransferDoor::TriggerEnter(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    m_contacted = true;
    StartUnlock();
}

void EntityTransferDoor::TriggerExit(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    m_contacted = false;
    StopUnlock();
}

void EntityTransferDoor::StartUnlock() {
    if (m_doorUnlocked || m_conditions.empty()) return;
    // An earlier routine is stopped first, so two of them never pay at once.
    if (unlocking_) StopRoutine(unlocking_);
    unlocking_ = StartRoutine(UnlockingHex());
}

void EntityTransferDoor::StopUnlock() {
    m_preArrowMatId = EnumMaterial::None;
    if (unlocking_) StopRoutine(unlocking_);
    unlocking_ = 0;
    HideHexAd();
}

// One stage per stay: the routine ends with the stage it completes.
engine::Routine EntityTransferDoor::UnlockingHex() {
    // A hero who crosses the trigger in less than 0.3 s pays nothing.
    co_await engine::Wait(FirstWait);
    while (true) {
        while (m_showingAnimation) co_await engine::Wait(m_wait);
        bool paid = false;
        if (!transferDoorData->unlocked) {
            // The result is true once the conditions are paid in full. The record is saved after
            // each step, paid in full or not, so leaving halfway keeps what was already given.
            paid = UnlockHexOnce(transferDoorData->progressDict, m_conditions);
            transferDoorData->unlocked = paid;
            UpdateUIProgress(transferDoorData.get());
            SaveProgress();
        } else if (mapItem) {
            // Part payments go into the part's own record, which leaves the base's payments in the
            // door record untouched.
            paid = UnlockHexOnce(mapItem->progressDict, m_conditions);
            mapItem->unlocked = paid;
            UpdateUIProgress(mapItem.get());
            SaveItemProgress();
        } else {
            break;  // every part stands
        }
        if (paid) {
            // Cleared before the stage is completed, so that a StopUnlock reached from the calls
            // below does not try to stop the routine that is still running them.
            unlocking_ = 0;
            PreUnlcokHex();
            co_return;
        }
        co_await engine::Wait(m_wait);
    }
    unlocking_ = 0;
}

void EntityTransferDoor::PreUnlcokHex() {
    SoundExtension::PlayEffect("UnlockTransferDoor");
    // Has to precede the check of m_showingAnimation, since this call is what starts the animation
    // and sets the flag. Without an animation the label stays visible.
    UpdateLockInfo();
    HideHexAd();
    if (m_showingAnimation) HideUIProgress();
}

void EntityTransferDoor::UpdateLockInfo() {
    transferDoorData->unlocked = true;
    // Repairing the base takes the index from -1 to 0; raising part k takes it from k to k + 1.
    transferDoorData->lockedIndex += 1;
    const std::int32_t stage = transferDoorData->lockedIndex;
    if (GameEntry::Event) {
        auto action = std::make_shared<ActionData>();
        action->number = stage;
        GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(EnumActionType::RepairAltar, std::move(action)));
    }
    // The index has already advanced, so the part just paid for is one below it: stage 3 raises
    // part 2.
    if (stage == 0)
        AnimationBottom();
    else
        AnimationPart(stage - 1);
    // Saved without waiting for the animation, so quitting while it plays does not lose the stage.
    SaveProgress();
    // With three parts, stage 2 moves on to the record and cost of part 2, while stage 3 finishes
    // the door.
    if (stage < DoorPartCount()) {
        UpdateMapItem();
        UpdateUIProgress(mapItem.get());
    } else {
        m_doorUnlocked = true;
        OnDoorUnlocked();
    }
}

// ---- stage animations ----

bool EntityTransferDoor::AnimationBottom() {
    engine::Transform* base = Base();
    if (!base || base->ChildCount() == 0) return false;
    engine::Transform* body = base->GetChild(0);
    // The callback runs about 0.6 s later, when the door or the repaired child may be gone, so it
    // holds references that are checked on use instead of raw pointers.
    engine::Ref<EntityTransferDoor> self(this);
    engine::Ref<engine::Transform> repaired;
    if (base->ChildCount() > 1) repaired = base->GetChild(1);
    engine::Tweens::KillTweensOf(body);
    auto sequence = engine::Tweens::NewSequence(body);
    // The body sinks to -2.8, overshoots to -3.2, settles at -3 and rests there for 0.1 s before
    // the callback shows the repaired child.
    sequence.Append(engine::Tweens::LocalMoveY(body, -2.8f, 0.3f))
        .Append(engine::Tweens::LocalMoveY(body, -3.2f, 0.1f))
        .Append(engine::Tweens::LocalMoveY(body, -3.f, 0.1f))
        .Append(engine::Tweens::LocalMoveY(body, -3.f, 0.1f))
        .AppendCallback([self, repaired] {
            if (engine::Transform* r = repaired.Get()) r->GetGameObject()->SetActive(true);
            if (EntityTransferDoor* door = self.Get()) door->AnimationEnded();
        });
    m_showingAnimation = true;
    return true;
}

// The part rises from below while the door's light plays; the light's end ends the animation,
// so payment waits only when that light is really on its way.
bool EntityTransferDoor::AnimationPart(int index) {
    engine::Transform* part = DoorPart(index);
    if (!part) return false;
    ShowParticle(PartParticleAsset, part, 0);
    const int light = ShowParticle(DoorParticleAsset, GetTransform(), 10);
    // The resting height must be read before the part is dropped to -5. With a height of 1 the
    // part rises to 1.2, dips to 0.8 and settles at 1, in 0.5 s altogether.
    const float h = part->LocalPosition().y;
    engine::Tweens::KillTweensOf(part);
    engine::Vector3 p = part->LocalPosition();
    p.y = -5;
    part->SetLocalPosition(p);
    // Activated only after the move down, so the part is not seen at its final height before it
    // rises.
    part->GetGameObject()->SetActive(true);
    auto sequence = engine::Tweens::NewSequence(part);
    sequence.Append(engine::Tweens::LocalMoveY(part, h + 0.2f, 0.3f))
        .Append(engine::Tweens::LocalMoveY(part, h - 0.2f, 0.1f))
        .Append(engine::Tweens::LocalMoveY(part, h, 0.1f));
    // The rise still plays without the light; just the waiting is skipped.
    if (light == 0) return false;
    m_particleId = light;
    m_showingAnimation = true;
    return true;
}

int EntityTransferDoor::ShowParticle(const std::string& assetName, engine::Transform* transform, float up) {
    if (!transform || !GameEntry::Entity) return 0;
    auto data = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), ParticleTypeId);
    data->Position = transform->TransformPoint({0, up, 0});
    data->Rotation = transform->Rotation();
    // The id is copied out because the record is moved away in the next call.
    const int id = data->Id;
    EntityExtension::ShowEntityWithAsset<EntityParticleAutoHide>(std::move(data),
                                                                 AssetUtility::GetParticleAsset(assetName));
    // Asked after the show call, so a request that failed at once counts as not shown. Otherwise
    // payment would wait for a hide event that never comes.
    const bool onItsWay = GameEntry::Entity->IsLoadingEntity(id) || GameEntry::Entity->HasEntity(id);
    return onItsWay ? id : 0;
}

void EntityTransferDoor::AnimationEnded() {
    // Common end for the base's callback, the light's hiding and its failure to load. A waiting
    // UnlockingHex sees the cleared flag at its next 0.1 s check.
    m_showingAnimation = false;
    ShowUIProgress();
}

void EntityTransferDoor::OnEntityHide(void*, const framework::HideEntityCompleteEventArgs& e) {
    // The event also reports other entities, so the id picks out the door's light.
    if (e.entityId == m_particleId) AnimationEnded();
}

// A light that cannot load never hides, so it must not hold the door.
void EntityTransferDoor::OnEntityShowFailure(void*, const framework::ShowEntityFailureEventArgs& e) {
    if (e.entityId == m_particleId && m_showingAnimation) AnimationEnded();
}

// ---- the label ----

std::string EntityTransferDoor::UIProgressStr(const MapItem* mp, const UnlockCondition& condition) {
    if (!mp) return {};
    const std::int32_t* paid = mp->progressDict.Find(MapHexDataComponent::GetHexMatKey(condition.matId));
    // A material with no entry in the record counts as zero paid.
    return UtilsUtility::formatNumber(paid ? *paid : 0) + "/" + UtilsUtility::formatNumber(condition.unlockNumber);
}

UIItemForm* EntityTransferDoor::Bar() const {
    // An id of -1 means that no label was opened. Callers must accept null.
    if (m_barId < 0 || !GameEntry::UI) return nullptr;
    framework::UIForm* form = GameEntry::UI->GetUIForm(m_barId);
    return form ? dynamic_cast<UIItemForm*>(form->Logic()) : nullptr;
}

void EntityTransferDoor::InitBar() {
    const UnlockCondition* condition = FirstCondition();
    if (!condition || !GameEntry::UI) return;
    // A label that is still loading counts as present, so a second call does not open another one.
    if (m_barId >= 0 && (GameEntry::UI->HasUIForm(m_barId) || GameEntry::UI->IsLoadingUIForm(m_barId))) return;
    // Until the base is repaired the door's record supplies the numbers, afterwards the record of
    // the part being paid.
    const MapItem* record = transferDoorData->unlocked ? mapItem.get() : static_cast<const MapItem*>(transferDoorData.get());
    auto params = ADMaterialParams::getItemIns(GetTransform()->TransformPoint({0, 5, 0}), condition->matId,
                                               UIProgressStr(record, *condition), false, 0);
    m_barId = UIExtension::OpenUIForm(GameEntry::UI, EnumUIForm::UIItemForm, std::move(params)).value_or(-1);
}

void EntityTransferDoor::UpdateUIProgress(const MapItem* mp) {
    // The label shows the first condition only, even when the scene object supplied several.
    const UnlockCondition* condition = FirstCondition();
    UIItemForm* bar = Bar();
    if (!condition || !bar) return;
    bar->updateMat(condition->matId, UIProgressStr(mp, *condition));
}

void EntityTransferDoor::UpdateUI() {
    if (UIItemForm* bar = Bar()) bar->SetRatio(ui_ratio, 0.2f);
}

void EntityTransferDoor::ShowUIProgress() {
    // The wish is stored even when no label is open yet; OnUpdate applies it once there is one.
    // After the last stage the label is already removed, so this shows nothing.
    barVisible_ = true;
    if (UIItemForm* bar = Bar()) bar->SetItemVisible(true);
}

void EntityTransferDoor::HideUIProgress() {
    barVisible_ = false;
    if (UIItemForm* bar = Bar()) bar->SetItemVisible(false);
}

void EntityTransferDoor::RemoveBar() {
    // A label still loading is closed as well, or it could appear after the door has gone.
    if (m_barId >= 0 && GameEntry::UI &&
        (GameEntry::UI->HasUIForm(m_barId) || GameEntry::UI->IsLoadingUIForm(m_barId)))
        GameEntry::UI->CloseUIForm(m_barId);
    m_barId = -1;
}

}  // namespace Marova
