// The hero's guidance arrow: a marker next to the hero pointing across the sphere's surface at a
// requested target; it hides itself when the hero reaches a target of the requested kind.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/avatar/Player.h"
#include "game/avatar/Targetter.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/EntityExtension.h"

namespace Marova {

namespace {
// A null transform is ignored, and the active flag is written only when it differs, so the call in
// every frame's UpdateArrow does not activate the arrow again and again.
void SetShown(engine::Transform* t, bool on) {
    if (t && t->GetGameObject()->ActiveSelf() != on) t->GetGameObject()->SetActive(on);
}
}  // namespace

void Player::initArrow() {
    m_arrow = GetTransform()->Find("Arrow");
    SetShown(m_arrow.Get(), false);
    if (Targetter* t = targetter.Get()) t->AddTargetListener(this, [this](EntityLogicEx* l) { ResetArrow(l); });
    Subscribe();
}

void Player::ShowArrowEvent(void*, const ShowArrowEventArgs& e) {
    // An event can carry both a serial id and an entity kind. The search by kind runs second, so a
    // new kind request that finds its group overrides the serial's target.
    if (e.serialId != 0) PointAtSerial(e.serialId);
    if (e.entityId != EnumEntity::None) PointAtNearest(e.groupName, e.dataId, e.entityId);
}

void Player::PointAtSerial(int serialId) {
    framework::Entity* target = GameEntry::Entity ? GameEntry::Entity->GetEntity(serialId) : nullptr;
    if (!target) return;
    m_candidate = target->GetTransform();
    // Shown again, turned the right way, by the next frame's update.
    SetShown(m_arrow.Get(), false);
}

void Player::PointAtNearest(const std::string& groupName, int dataId, EnumEntity entityId) {
    // A repeated request keeps the target already chosen instead of searching again. HideArrow
    // resets both remembered values, so the same request searches afresh once the arrow has been
    // hidden.
    if (groupName == m_preGroupName && dataId == m_preDataId) return;
    framework::EntityGroup* group = GameEntry::Entity ? GameEntry::Entity->GetEntityGroup(groupName) : nullptr;
    if (!group) return;
    m_preGroupName = groupName;
    m_preDataId = dataId;
    m_preEntityId = entityId;
    m_candidate = nullptr;
    const engine::Vector3 self = GetTransform()->Position();
    // Distances are straight lines, not paths over the surface, and the first of two equal ones
    // wins: 12, 7, 7 picks the second entity. Nothing at 2000000 or beyond is taken.
    float best = 2000000.f;
    m_entityList.assign(group->Entities().begin(), group->Entities().end());
    for (framework::Entity* e : m_entityList) {
        auto* logic = dynamic_cast<EntityLogicEx*>(e->Logic());
        if (!logic || logic->DataId() != dataId || !logic->IsValid()) continue;
        const float d = glm::distance(e->GetTransform()->Position(), self);
        if (d < best) {
            best = d;
            m_candidate = e->GetTransform();
        }
    }
    m_entityList.clear();
    if (!m_candidate) SetShown(m_arrow.Get(), false);
}

void Player::ResetArrow(EntityLogicEx* logicEx) {
    // The data id must match first, then either the group or the type id. Null is accepted because
    // the fight state passes its monster on without a check.
    if (!logicEx || logicEx->DataId() != m_preDataId) return;
    const std::string* group = EntityExtension::GetEntityGroup(logicEx->TypeId());
    const bool sameGroup = group && *group == m_preGroupName;
    if (sameGroup || logicEx->TypeId() == static_cast<int>(m_preEntityId)) HideArrow();
}

void Player::HideArrow() {
    m_preEntityId = EnumEntity::None;
    m_candidate = nullptr;
    m_preDataId = -1;
    m_preGroupName.clear();
    SetShown(m_arrow.Get(), false);
}

void Player::Update() { UpdateArrow(); }

void Player::UpdateArrow() {
    engine::Transform* arrow = m_arrow.Get();
    if (!arrow) return;
    engine::Transform* candidate = m_candidate.Get();
    if (!candidate) {
        HideArrow();
        return;
    }
    SetShown(arrow, true);
    engine::Transform* body = Body();
    const engine::Vector3 p = body ? body->Position() : GetTransform()->Position();
    if (glm::length(p) == 0) return;
    const engine::Vector3 n = glm::normalize(p);
    const engine::Vector3 d = candidate->Position() - p;
    // Taking away the part of d along the normal leaves the direction on the surface; the sphere's
    // centre is the origin. With p = (0,10,0) and a target at (6,8,0), d is (6,-2,0), v is (6,0,0)
    // and the arrow lands at (3,10,0).
    const engine::Vector3 v = d - n * glm::dot(d, n);
    // A target straight above, below or opposite leaves no direction to normalize, so the arrow
    // keeps its last pose.
    if (glm::length(v) < 1e-5f) return;
    arrow->LookAt(p + v, arrow->Position());
    arrow->SetPosition(p + 3.f * glm::normalize(v));
}

}  // namespace Marova
