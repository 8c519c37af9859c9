/*
 * Runs a gatherable node from setup through hits to regrowth. OnInit takes the scene model from
 * the entity data, lists its parts, copies its capsule onto the node's own colliders and loads the
 * build info, then brings the look in line with the stock. From then on BeGathered and restock
 * both go through UpdateMatParts, which reads the stock record and never changes it. Effects are
 * looked up by node type and particle type, and a missing row means no effect. The stand is a
 * separate entity that may appear later than the node, so hiding it can need retries.
 */
#include "game/world/Coral.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/random/Random.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/progress/BuildInfoComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/CoralChip.h"
#include "game/world/EntityExtension.h"

namespace Marova {

namespace {

constexpr const char* kAutoHideParticle = "EntityParticleAutoHide";
constexpr const char* kHeroBody = "role/puppet";

// The collider a child carries itself, else the first one below it.
engine::Collider* ColliderOf(engine::Transform* child) {
    if (!child) return nullptr;
    if (auto* own = child->GetGameObject()->GetComponent<engine::Collider>()) return own;
    return child->GetGameObject()->GetComponentInChildren<engine::Collider>(true);
}

void SetLocalHeight(engine::Collider* collider, float y) {
    if (!collider) return;
    engine::Transform* t = collider->GetGameObject()->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    // A collider already at this height is left alone, so repeated updates with the same state do
    // not write the transform again.
    if (p.y == y) return;
    p.y = y;
    t->SetLocalPosition(p);
}

}  // namespace

int Coral::VisibleParts(int stock, int stockUp, int n) {
    if (stockUp <= 0 || n <= 0) return 0;
    const float ratio = static_cast<float>(stock) / static_cast<float>(stockUp);
    // Rounding up keeps one part visible while any stock is left: 1 out of 100 with 8 parts gives
    // 0.08, so 1 part shows. 3 out of 10 gives 2.4, so 3 show.
    const float parts = std::ceil(ratio * static_cast<float>(n));
    if (parts <= 0) return 0;
    // Stock above the limit would ask for more parts than exist, so the result is capped at n.
    return parts >= static_cast<float>(n) ? n : static_cast<int>(parts);
}

void Coral::OnInit(framework::UserData* userData) {
    MatTargetable::OnInit(userData);
    entityData = std::dynamic_pointer_cast<MatEntityData>(TakeData(userData));
    if (!entityData) {
        engine::Log::Error("Coral " + std::to_string(Id()) + ": shown without a MatEntityData record");
        return;
    }
    // matObject has to be set first, because the part list, the colliders and the build info below
    // all start from it.
    matObject = entityData->target.Get();
    initMatItem();
    InitColliderAndEquip();
    if (GameEntry::BuildInfo && matObject)
        GameEntry::BuildInfo->loadInfo(entityData->TypeId, matObject.Get(), static_cast<EnumCity>(entityData->mapId));
    // The flag keeps a repeated OnInit from subscribing restock a second time.
    if (GameEntry::Event && !subscribed_) {
        GameEntry::Event->Subscribe(this, &Coral::restock);
        subscribed_ = true;
    }
    UpdateMatParts();

    standEntityID = UtilsUtility::showParticle(GetGameObject()->GetTransform(), entityData->TypeId, kStandParticle, 0);
    int stock = 0, stockUp = 0;
    // A node that was empty when the game closed starts without its stand; the stand loads later.
    if (standEntityID != 0 && StockOf(stock, stockUp) && stock <= 0) StartRoutine(HideStandWhenLoaded());
}

void Coral::OnDestroy() {
    if (subscribed_ && GameEntry::Event) GameEntry::Event->Unsubscribe(this, &Coral::restock);
    subscribed_ = false;
    MatTargetable::OnDestroy();
}

// Tries every 0.2 seconds until showStand finds the stand entity. Start it only with a non-zero
// standEntityID: for 0 showStand returns false each time and the loop would not end.
engine::Routine Coral::HideStandWhenLoaded() {
    do {
        co_await engine::Wait(kStandRetrySeconds);
    } while (!showStand(false));
}

// The group must have at least four children, since the index is not checked; initMatItem passes
// only groups of exactly five.
void Coral::AddGroupParts(engine::Transform* group) {
    for (int i = 0; i < 4; ++i) matItem.emplace_back(group->GetChild(i));
}

void Coral::initMatItem() {
    if (matItemReady_) return;
    // Set before the model is checked, so a call made without a model still uses up the single
    // build and leaves the list empty.
    matItemReady_ = true;
    engine::GameObject* model = matObject.Get();
    if (!model) return;
    // Depth first: a five-piece group gives its first four pieces, anything else is searched.
    auto walk = [this](auto& self, engine::Transform* t) -> void {
        // Only nodes below the model are tested for five children, not the model itself. Two
        // groups of five give 8 parts, with the first group's pieces at the front of the list, so
        // they are the first to disappear.
        for (engine::Transform* child : t->Children()) {
            if (child->ChildCount() == 5)
                AddGroupParts(child);
            else
                self(self, child);
        }
    };
    walk(walk, model->GetTransform());
}

void Coral::InitColliderAndEquip() {
    farmMotion = EnumFarmEquip::Harmmer;
    engine::GameObject* model = matObject.Get();
    auto* source = model ? model->GetComponent<engine::CapsuleCollider>() : nullptr;
    // A model without a capsule leaves the node's own colliders at their authored size.
    if (!source) return;
    // The authored capsule marks the node's size: the reach collider takes it whole, the body
    // half as wide so the boat can come close.
    engine::Transform* self = GetGameObject()->GetTransform();
    if (self->ChildCount() > 0)
        if (auto* reach = self->GetChild(0)->GetGameObject()->GetComponent<engine::CapsuleCollider>()) {
            reach->SetRadius(source->Radius());
            reach->SetCenter(source->Center());
            reach->SetHeight(source->Height());
        }
    if (self->ChildCount() > 1)
        if (auto* body = self->GetChild(1)->GetGameObject()->GetComponentInChildren<engine::CapsuleCollider>(true)) {
            body->SetRadius(source->Radius() * 0.5f);
            body->SetCenter(source->Center());
            body->SetHeight(source->Height());
        }
    // The source capsule goes last, after its size has been copied: a radius of 2 gives a reach of
    // 2 and a body of 1. Left in place, it would stay on the model as an extra collider that
    // LiftColliders does not move.
    engine::World::Current()->Destroy(source);
}

bool Coral::StockOf(int& stock, int& stockUp) const {
    const BuildEntityInfo* info = buildEntityInfo();
    if (!info) return false;
    stock = info->stock;
    stockUp = info->stockUp;
    return true;
}

void Coral::LiftColliders(bool lifted) {
    // The height is set, not added, so lifting twice still ends at 100 and lowering returns to 0.
    // Only the local y changes.
    const float y = lifted ? kLiftedHeight : 0.f;
    engine::Transform* self = GetGameObject()->GetTransform();
    if (self->ChildCount() > 0) SetLocalHeight(ColliderOf(self->GetChild(0)), y);
    if (self->ChildCount() > 1)
        SetLocalHeight(self->GetChild(1)->GetGameObject()->GetComponentInChildren<engine::Collider>(true), y);
}

void Coral::UpdateMatParts() {
    int stock = 0, stockUp = 0;
    // Without a record (no Build row) the model keeps its authored look.
    if (!StockOf(stock, stockUp)) return;
    // The list must be built before this runs, because an empty one gives 0 visible parts and
    // lifts the colliders whatever the stock is.
    const int n = static_cast<int>(matItem.size());
    const int visible = VisibleParts(stock, stockUp, n);
    // Hides from the front of the list: with 8 parts and 3 visible, indices 0 to 4 go off and 5 to
    // 7 stay on.
    for (int i = 0; i < n; ++i)
        if (engine::Transform* part = matItem[static_cast<size_t>(i)].Get())
            part->GetGameObject()->SetActive(i >= n - visible);
    LiftColliders(visible <= 0);
}

bool Coral::BeGathered() {
    if (engine::GameObject* model = matObject.Get())
        engine::Tweens::ShakeScale(model->GetTransform(), 0.1f, 0.1f, 1, 10, true);
    const int chips = framework::Random::Range(5, 10);
    for (int i = 0; i < chips; ++i) showChip();
    ShowParticle(kBombParticle);
    // The hit itself takes nothing from the stock; the parts and the stand follow whatever the
    // record holds at this moment.
    UpdateMatParts();
    int stock = 0, stockUp = 0;
    if (StockOf(stock, stockUp) && stock <= 0) showStand(false);
    return true;
}

const DREntityParticle* Coral::ParticleRow(int particleType) const {
    if (!GameEntry::DataTable) return nullptr;
    auto* table = GameEntry::DataTable->GetDataTable<DREntityParticle>();
    // Before entityData is set, the entity's own type id serves as the key.
    const int type = entityData ? entityData->TypeId : TypeId();
    return table ? table->GetDataRow([&](const DREntityParticle& r) {
        return r.EntityId() == type && r.ParticleType() == particleType;
    })
                 : nullptr;
}

void Coral::showChip() {
    const DREntityParticle* row = ParticleRow(kGatherChipParticle);
    framework::Entity* hero = EntityExtension::GetPlayerEntity();
    if (!row || !hero) return;
    // Chips fly to the hero's body, one unit above it.
    engine::GameObject* body = engine::GameObject::Find(kHeroBody);
    engine::Transform* follow = body ? body->GetTransform() : hero->GetTransform();
    auto data = std::make_shared<CoralChipEntityData>(EntityExtension::GenerateSerialId(), row->ParticleId(),
                                                      EnumCoralChipShowType::gather);
    // The chip starts at the node but takes the rotation of the hero's body. CoralChip::gather
    // turns it about its up axis and throws it along the resulting forward, so this rotation sets
    // the plane of the throw.
    data->Position = GetGameObject()->GetTransform()->Position();
    data->Rotation = follow->Rotation();
    data->Follow = follow;
    data->Offset = engine::math::Normalize(follow->Position());
    EntityExtension::ShowEntity<CoralChip>(std::move(data));
}

void Coral::ShowParticle(int particleType) {
    const DREntityParticle* row = ParticleRow(particleType);
    if (!row || !GameEntry::Event) return;
    auto data = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), row->ParticleId());
    framework::Entity* hero = EntityExtension::GetPlayerEntity();
    engine::Transform* heroTransform = hero ? hero->GetTransform() : nullptr;
    engine::GameObject* model = matObject.Get();
    // A non-zero Follow ties the particle to the model, zero ties it to the hero.
    if (row->Follow() != 0)
        data->Follow = model ? model->GetTransform() : nullptr;
    else
        data->Follow = heroTransform;
    // The offset runs along the hero's facing even when the particle follows the model: with an
    // offset of 2 it starts 2 units from the model in the direction the hero looks.
    if (row->Offset() != 0 && heroTransform) data->Offset = heroTransform->Forward() * row->Offset();
    // Start where it will follow, so the first frame is not drawn at the origin.
    if (engine::Transform* f = data->Follow.Get()) {
        data->Position = f->Position() + data->Offset;
        data->Rotation = f->Rotation();
    }
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create(kAutoHideParticle, std::move(data)));
}

void Coral::restock(void*, const BuildRestockEventArgs& e) {
    engine::GameObject* model = matObject.Get();
    // The event reaches each subscribed node, so the model's name picks out the one that was
    // restocked.
    if (!model || e.buildName != model->Name()) return;
    // Parts and colliders come back before the model is scaled from 0 to 1, so the regrowth
    // already shows the new stock.
    UpdateMatParts();
    engine::Transform* t = model->GetTransform();
    t->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(t, 1.f, kRegrowSeconds);
    showStand(true);
}

bool Coral::showStand(bool show) {
    if (standEntityID == 0) return false;
    framework::Entity* stand = EntityExtension::GetGameEntity(standEntityID);
    if (!stand) return false;
    stand->GetGameObject()->SetActive(show);
    return true;
}

}  // namespace Marova
