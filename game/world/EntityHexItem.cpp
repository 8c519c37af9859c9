/*
 * Runs a map tile that the hero unlocks by staying in contact with it. OnShow loads the tile's
 * record and sets up its bar. Contact starts UnlockingHex, which advances and saves the progress
 * step by step and finally sets openPending_. OnUpdate then starts the cover sequence through
 * PreUnlockHex, and UnlockHex announces the tile and hides the entity. A tile with open
 * prerequisites keeps its entry inactive until OnUnlockHexItem has noted them all.
 */
#include "game/world/EntityHexItem.h"

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/event/EventManager.h"
#include "game/actions/ActionData.h"
#include "game/data/WorldRows.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"
#include "game/shell/SoundExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/HexBarComponent.h"
#include "game/world/HexSummary.h"
#include "game/world/MapHexDataComponent.h"

namespace Marova {

// Read at every show: a pooled instance serves later tiles, each with its own record.
void EntityHexItem::OnShow(framework::UserData* userData) {
    EntityUnlockable::OnShow(userData);
    auto* data = dynamic_cast<HexItemEntityData*>(m_EntityData.get());
    if (!data) return;
    m_hexItemInfo = data->rawHexItemInfo;
    ReadHexRow(m_hexItemInfo, data->rawHexRowData);
    mapHexItem = RecordOf(*data);
    m_contacted = false;
    openPending_ = false;
    m_preArrowMatId = EnumMaterial::None;
    // Needs the info and the record set above. The result decides whether the entry starts
    // inactive and whether this tile listens for other unlocks.
    m_subEvent = WaitsForPrerequisites(m_hexItemInfo, *mapHexItem);
    ReachCoverRim(m_hexItemInfo.Scale);
    SetEntryActive(!m_subEvent);
    if (m_subEvent && GameEntry::Event) GameEntry::Event->Subscribe(this, &EntityHexItem::OnUnlockHexItem);
    ui_ratio = 1;
    m_checkTS = 0.5f;
    // Must follow SetEntryActive, because InitBar passes on IsValid(), which reads the entry's
    // active flag.
    InitBar();
    AdjustHint();
}

void EntityHexItem::OnHide(bool isShutdown, framework::UserData* userData) {
    StopUnlock();
    // At shutdown the bars go with the world.
    if (!isShutdown && GameEntry::HexBar) GameEntry::HexBar->RemoveBar(m_EntityData.get());
    EntityUnlockable::OnHide(isShutdown, userData);
    // m_subEvent stays true after the last prerequisite is met, so it still tells whether there is
    // a subscription to remove.
    if (m_subEvent && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &EntityHexItem::OnUnlockHexItem);
    m_subEvent = false;
}

bool EntityHexItem::IsValid() const {
    engine::Transform* entry = unlockEntry.Get();
    return entry && entry->GetGameObject()->ActiveSelf();
}

void EntityHexItem::SetEntryActive(bool active) {
    if (engine::Transform* entry = unlockEntry.Get()) entry->GetGameObject()->SetActive(active);
}

void EntityHexItem::TriggerEnter(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    m_contacted = true;
    // Stops a routine left from an earlier contact, so two never advance the same tile.
    StopRoutine(unlocking_);
    unlocking_ = StartRoutine(UnlockingHex());
}

void EntityHexItem::TriggerExit(engine::Collider* collider) {
    if (!IsHero(collider)) return;
    m_contacted = false;
    StopUnlock();
}

// Progress isn't rolled back: the record keeps each finished step, and the next contact goes on
// from there. An opening already pending is not cancelled either.
void EntityHexItem::StopUnlock() {
    m_preArrowMatId = EnumMaterial::None;
    if (unlocking_) StopRoutine(unlocking_);
    unlocking_ = 0;
    HideHexAd();
}

void EntityHexItem::InitBar() {
    if (!GameEntry::HexBar || !m_EntityData || !mapHexItem) return;
    auto follower = std::make_shared<EntityDataFollower>(Id(), TypeId());
    follower->Follow = GetTransform();
    follower->Offset = engine::Vector3(0, 5, 0);
    GetUIInfo(mapHexItem->progressDict, m_conditions, uiInfo_);
    GameEntry::HexBar->InitBar(std::move(follower), uiInfo_, IsValid());
}

void EntityHexItem::UpdateUI() {
    if (!GameEntry::HexBar || !mapHexItem) return;
    GetUIInfo(mapHexItem->progressDict, m_conditions, uiInfo_);
    GameEntry::HexBar->UpdateBar(m_EntityData.get(), uiInfo_, ui_ratio);
}

void EntityHexItem::SetUIVisible(bool visible) {
    if (GameEntry::HexBar) GameEntry::HexBar->SetUIVisible(m_EntityData.get(), visible);
}

void EntityHexItem::SaveProgress() {
    if (GameEntry::MapHexData && mapHexItem) GameEntry::MapHexData->SaveMapProgress(mapHexItem);
}

engine::Routine EntityHexItem::UnlockingHex() {
    co_await engine::Wait(FirstWait);
    while (true) {
        // A contact shorter than FirstWait never gets here. Each pass starts from the record's
        // progress and saves the result before waiting, so leaving during the wait loses no step.
        const bool unlocked = UnlockHexOnce(mapHexItem->progressDict, m_conditions);
        mapHexItem->unlocked = unlocked;
        mapHexItem->progressDict = cacheProgress;
        UpdateUI();
        SaveProgress();
        if (unlocked) break;
        co_await engine::Wait(m_wait);
    }
    unlocking_ = 0;
    // Opening ends in hiding this entity, so it is handed to OnUpdate and not run from inside the
    // entity's own routine.
    openPending_ = true;
}

void EntityHexItem::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityUnlockable::OnUpdate(elapseSeconds, realElapseSeconds);
    CheckInScreen(elapseSeconds);
    if (!openPending_) return;
    openPending_ = false;
    PreUnlockHex();
}

void EntityHexItem::OnUnlockHexItem(void*, const UnlockHexEventArgs& e) {
    if (!e.hexSummary || !mapHexItem) return;
    if (!NotePrerequisite(m_hexItemInfo, *mapHexItem, e.hexSummary->guid)) return;
    // With three prerequisites, the second one gives 2 against 3 and the entry stays inactive; the
    // third makes them equal. Partial counts are saved too.
    if (mapHexItem->unlockedPreHex.size() == m_hexItemInfo.preunlockHexIds.size()) {
        SetEntryActive(true);
        SetUIVisible(true);
    }
    SaveProgress();
}

// The cover pops, dips 2 units, bursts, then sinks to half the tile's radius while the tile goes.
void EntityHexItem::PreUnlockHex() {
    HideHexAd();
    const std::string& guid = m_hexItemInfo.Guid;
    // The part before the first underscore names the parent: "12_7" is looked up as
    // "Earth/12/12_7". Without an underscore the whole guid is used for both levels.
    engine::GameObject* cover =
        engine::GameObject::Find("Earth/" + guid.substr(0, guid.find('_')) + "/" + guid);
    if (!cover) {
        UnlockHex();
        return;
    }
    if (auto* collider = cover->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::Transform* t = cover->GetTransform();
    const engine::Vector3 p = t->Position();
    const engine::Vector3 tile = GetTransform()->Position();
    const engine::Quaternion tileRotation = GetTransform()->Rotation();
    const engine::Vector3 size = t->LocalScale();  // pops relative to its own (not unit) scale
    const float length = glm::length(p);
    // Shortens the vector from the origin by 2: at length 50 the factor is 48 / 50 = 0.96. A zero
    // length is left alone to avoid dividing by it.
    const engine::Vector3 dipped = length > 0 ? p * ((length - 2) / length) : p;
    // The callback runs later, so it holds the tile through a Ref and copies its pose. If the Ref
    // gives null by then, the burst still shows and UnlockHex is skipped.
    engine::Ref<EntityHexItem> self(this);
    auto sequence = engine::Tweens::NewSequence(t);
    sequence.Append(engine::Tweens::Scale(t, size * 1.2f, 0.1f))
        .Append(engine::Tweens::Scale(t, size * 0.8f, 0.1f))
        .Append(engine::Tweens::Move(t, dipped, 0.1f))
        .AppendCallback([self, tile, tileRotation] {
            const float r = glm::length(tile);
            auto burst = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 0);
            // The burst goes 2 units further out than the tile: at r = 50 the factor is 52 / 50 =
            // 1.04.
            burst->Position = r > 0 ? tile * ((r + 2) / r) : tile;
            burst->Rotation = tileRotation;
            EntityExtension::ShowEntityWithAsset<EntityParticleAutoHide>(
                std::move(burst), AssetUtility::GetParticleAsset(UnlockBurstAsset));
            if (EntityHexItem* tileLogic = self.Get()) tileLogic->UnlockHex();
        })
        .Append(engine::Tweens::Move(t, tile * 0.5f, 0.5f));
}

void EntityHexItem::UnlockHex() {
    // The sequence can call this well after the unlock; a tile inactive by then announces nothing.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    auto summary = std::make_shared<HexSummary>();
    summary->entityId = Id();
    summary->guid = m_hexItemInfo.Guid;
    summary->mapId = m_hexItemInfo.MapId;
    summary->relateGuid = m_hexItemInfo.RelateGuid;
    summary->extraRelateGuids = m_hexItemInfo.ExtraRelateGuids;
    if (GameEntry::Event) {
        GameEntry::Event->Fire(nullptr, UnlockHexEventArgs::Create(std::move(summary)));
        for (EnumActionType type : {EnumActionType::unLockHex, EnumActionType::unLockMap}) {
            auto action = std::make_shared<ActionData>();
            action->cityId = static_cast<EnumCity>(m_hexItemInfo.MapId);
            GameEntry::Event->Fire(this, PlayerActionEventArgs::Create(type, std::move(action)));
        }
    }
    if (GameEntry::HexBar) GameEntry::HexBar->RemoveBar(m_EntityData.get());
    SoundExtension::PlayEffect("Unlock");
    // Hidden last, since the steps above still use this entity's id and data.
    EntityExtension::HideEntity(GetEntity());
}

}  // namespace Marova
