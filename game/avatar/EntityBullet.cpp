/*
 * Flies a shot from its record's position to an aim point and ends it by a hit or by age. Read
 * takes the kind of flight from the asset, SetUpFlight works out the start velocity, and OnUpdate
 * moves the transform step by step. TriggerEnter filters what the bullet touches and calls Boom,
 * which asks for the burst particle and hides the entity. The flight values belong to one shot, so
 * they are worked out again when a pooled bullet is shown with a new record.
 */
#include "game/avatar/EntityBullet.h"

#include <memory>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "game/data/Enums.h"
#include "game/data/UtilsUtility.h"
#include "game/data/WorldRows.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"
#include "game/world/Trigger.h"

namespace Marova {

namespace {

// Below this the aim point is the muzzle itself: no direction to fly in.
constexpr float kTinyDistance = 1e-5f;

}  // namespace

void EntityBullet::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    m_tagnentSpeed = engine::json::GetFloat(value, "m_tagnentSpeed", m_tagnentSpeed);
    const engine::json::Value* type = engine::json::Member(value, "m_moveType");
    if (!type) return;
    // The range is checked before the cast, so a number outside the enum ends in the error below
    // and the present move type stays.
    if (type->IsInt() && (type->GetInt() == 0 || type->GetInt() == 1)) {
        m_moveType = static_cast<MoveTye>(type->GetInt());
    } else if (type->IsString() && std::string_view(type->GetString()) == "Tagnent") {
        m_moveType = MoveTye::Tagnent;
    } else if (type->IsString() && std::string_view(type->GetString()) == "Parabola") {
        m_moveType = MoveTye::Parabola;
    } else {
        engine::Log::Error(ctx.SourceName() + ": " + GetGameObject()->Name() +
                           ": EntityBullet.m_moveType expects \"Tagnent\", \"Parabola\", 0 or 1");
    }
}

void EntityBullet::SetUpFlight(const BulletEntityData& data) {
    // The aim is lifted one unit off the ground it lies on.
    const float targetLength = glm::length(data.targetPosition);
    // A target at (0, 20, 0) becomes (0, 21, 0). A target at the origin has no outward direction
    // and is left as it is, which also avoids a division by zero.
    m_targetPosition = targetLength > kTinyDistance
                           ? data.targetPosition / targetLength * (targetLength + 1)
                           : data.targetPosition;
    m_shotPosition = data.Position;
    // Pulls toward the centre, harder the farther out the two ends lie.
    m_gravity = -(m_targetPosition + m_shotPosition) / 5.f;
    // This overwrites the speed read from the asset.
    m_tagnentSpeed = data.bulletInfo.speed > 0 ? data.bulletInfo.speed : 10.f;
    const engine::Vector3 line = m_targetPosition - m_shotPosition;
    const float distance = glm::length(line);
    if (distance <= kTinyDistance) {
        // Nothing to cross: the bullet starts at rest (an arc then just falls).
        m_shotVelocity = engine::Vector3(0);
        return;
    }
    // Flight time along the straight line: 20 units at speed 10 take 2 seconds, and line / t is
    // then a velocity of length 10. The arc takes the same time: subtracting half of gravity times
    // t cancels the distance the pull adds on the way.
    const float t = distance / m_tagnentSpeed;
    m_shotVelocity = line / t;
    // The arc under m_gravity ends at the target after t.
    if (m_moveType == MoveTye::Parabola) m_shotVelocity -= m_gravity * t * 0.5f;
}

void EntityBullet::OnInit(framework::UserData* userData) {
    EntityTriggerable::OnInit(userData);
    if (const auto* data = dynamic_cast<const BulletEntityData*>(userData)) {
        SetUpFlight(*data);
        // Remembers which record the flight was set up for, so that an OnShow following with the
        // same one doesn't repeat the work.
        setUpFor_ = userData;
        if (Trigger* t = trigger.Get()) t->ownerEntiyId = data->bulletInfo.ownerEntityId;
    }
}

void EntityBullet::OnShow(framework::UserData* userData) {
    EntityTriggerable::OnShow(userData);
    m_exitTS = 0;
    const BulletEntityData* data = GetEntityData();
    // GetEntityData casts without a check, so the real type is tested here. A record of another
    // type is dropped, and with a null record OnUpdate does not move the bullet and TriggerEnter
    // ignores contacts.
    if (!data || !dynamic_cast<const BulletEntityData*>(m_EntityData.get())) {
        m_EntityData.reset();
        return;
    }
    if (userData != setUpFor_) SetUpFlight(*data);
    // Cleared after one use: the next show of this pooled bullet must set up its flight even if
    // its record has the same address.
    setUpFor_ = nullptr;
    if (Trigger* t = trigger.Get()) t->ownerEntiyId = data->bulletInfo.ownerEntityId;
}

void EntityBullet::OnUpdate(float elapseSeconds, float) {
    const BulletEntityData* data = GetEntityData();
    engine::Transform* t = GetTransform();
    if (data) {
        const engine::Vector3 here = t->Position();
        if (m_moveType == MoveTye::Parabola) {
            // The nose is turned toward the next point before the move, so the bullet follows its
            // curve. The velocity changes after the step and counts from the next one.
            const engine::Vector3 next = here + m_shotVelocity * elapseSeconds;
            t->LookAt(next, here);
            t->SetPosition(next);
            m_shotVelocity += m_gravity * elapseSeconds;
        } else {
            t->LookAt(data->targetPosition, here);
            const engine::Vector3 next = here + m_shotVelocity * elapseSeconds;
            t->SetPositionAndRotation(next, engine::Quaternion(1, 0, 0, 0));
            t->LookAt(data->targetPosition, next);
        }
    }
    m_exitTS += elapseSeconds;
    const float scale = engine::Time::TimeScale();
    // At time scale 2 the limit is 2.5 seconds instead of 5. At scale 0 the test is skipped, which
    // also keeps the division valid.
    if (scale > 0 && m_exitTS > kLifeTime / scale && Available()) {
        m_exitTS = 0;
        EntityExtension::HideEntity(GetEntity());
    }
}

void EntityBullet::TriggerEnter(engine::Collider* other) {
    const BulletEntityData* data = GetEntityData();
    if (!other || !data) return;
    engine::GameObject* go = other->GetGameObject();
    if (go->Layer() == data->bulletInfo.ignoreMask) return;
    // A collider without a Trigger, on another layer than the ignored one, bursts the bullet at
    // once. One with a Trigger must accept the bullet's layer in its mask and must belong to
    // another owner.
    if (const Trigger* t = go->GetComponent<Trigger>()) {
        if (!UtilsUtility::IsInLayerMask(GetGameObject()->Layer(), t->triggerMask)) return;
        if (t->ownerEntiyId == data->bulletInfo.ownerEntityId) return;
    }
    Boom();
}

void EntityBullet::Boom() {
    // Two colliders in one contact step: the first burst wins.
    if (!Available()) return;
    // The burst copies this transform, so it is requested before the bullet is hidden.
    showParticleType(static_cast<int>(EnumParticleType::BulletBoom));
    EntityExtension::HideEntity(GetEntity());
}

void EntityBullet::showParticleType(int particleType) {
    if (!GameEntry::DataTable || !GameEntry::Event) return;
    const auto* table = GameEntry::DataTable->GetDataTable<DREntityParticle>();
    const int typeId = TypeId();
    // The particle is looked up by this bullet's type id together with the particle type; without
    // such a row there is no burst, and the bullet is still hidden by Boom.
    const DREntityParticle* row = table ? table->GetDataRow([&](const DREntityParticle& p) {
        return p.EntityId() == typeId && p.ParticleType() == particleType;
    })
                                        : nullptr;
    if (!row) return;
    auto data = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), row->ParticleId());
    data->Position = GetTransform()->Position();
    data->Rotation = GetTransform()->Rotation();
    GameEntry::Event->Fire(this, ShowEntityInLevelEventArgs::Create("EntityParticleAutoHide", std::move(data)));
}

}  // namespace Marova
