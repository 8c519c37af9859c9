/*
 * Keeps track of what overlaps the hero's trigger volume and tells registered listeners about it.
 * Each enter or exit event is sorted by the other object's layer: bullets are only reported, areas
 * are recorded by city ID, and everything else is looked up on the collider's parent as a city or
 * a resource node. Lists are updated before listeners run, so a listener that reads them sees the
 * new state. OnInit must supply the owner's ID before foreign bullets can be told from the hero's
 * own.
 */
#include "game/avatar/Targetter.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/avatar/EntityBullet.h"
#include "game/shell/Constant.h"
#include "game/world/Area.h"
#include "game/world/City.h"
#include "game/world/EntityData.h"
#include "game/world/Trigger.h"

namespace Marova {

namespace {
engine::GameObject* ParentOf(const engine::Collider* c) {
    engine::Transform* p = c->GetTransform()->Parent();
    return p ? p->GetGameObject() : nullptr;
}
}  // namespace

// A missing or non-numeric mask keeps the all-bits default. It is read as 64-bit because a full
// mask such as 4294967295 does not fit a signed 32-bit integer.
void Targetter::Read(const engine::json::Value& value, engine::LoadContext&) {
    const engine::json::Value* mask = engine::json::Member(value, "targetMask");
    if (mask && mask->IsNumber()) targetMask = static_cast<std::uint32_t>(mask->GetInt64());
}

// Data of another type, or null, leaves the ID as it was.
void Targetter::OnInit(framework::UserData* entityData) {
    if (auto* data = dynamic_cast<EntityData*>(entityData)) ownerEntiyId = data->Id;
}

void Targetter::OnShow() { SetEnabled(true); }
void Targetter::OnHide() { SetEnabled(false); }

// Empties the shared list in place, so whoever holds the shared pointer sees it empty too. Areas
// are kept.
void Targetter::ClearTarget() {
    m_HexEntityIdsInRange.clear();
    m_TargetsInRange->clear();
}

bool Targetter::IsTargetableValid(const MatTargetable* targetable) const {
    return targetable && targetable->Available() && !targetable->IsExhaust();
}

// Skips references that no longer resolve: with [dead, B, C] the result is B. Availability is not
// tested again here.
MatTargetable* Targetter::FirstTarget() const {
    for (const auto& ref : *m_TargetsInRange)
        if (MatTargetable* t = ref.Get()) return t;
    return nullptr;
}

void Targetter::RemoveListeners(const void* owner) {
    auto drop = [owner](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& l) { return l.owner == owner; }),
                   list.end());
    };
    drop(acquiredTarget);
    drop(acquiredBulletTarget);
    drop(changedAreas);
}

void Targetter::CallTarget(EntityLogicEx* logic) {
    // A listener may add or remove listeners while being called.
    for (size_t i = 0; i < acquiredTarget.size(); ++i) {
        // Called through a copy, because a listener that adds another may make the vector
        // reallocate and move the stored function while it runs.
        TargetListener fn = acquiredTarget[i].fn;
        if (fn) fn(logic);
    }
}

void Targetter::CallAreas() {
    for (size_t i = 0; i < changedAreas.size(); ++i) {
        AreaListener fn = changedAreas[i].fn;
        if (fn) fn();
    }
}

void Targetter::OnTriggerEnter(engine::Collider* other) {
    if (!other || !IsActiveAndEnabled()) return;
    engine::GameObject* go = other->GetGameObject();
    const std::string& layer = go->LayerName();
    if (layer == Constant::Layer::Bullet) {
        // Only a shot of someone else counts; the hero's own pass through its reach.
        auto* trigger = go->GetComponent<Trigger>();
        if (!trigger || trigger->ownerEntiyId == ownerEntiyId) return;
        engine::GameObject* parent = ParentOf(other);
        EntityBullet* bullet = parent ? parent->GetComponent<EntityBullet>() : nullptr;
        if (!bullet) return;
        for (size_t i = 0; i < acquiredBulletTarget.size(); ++i) {
            BulletListener fn = acquiredBulletTarget[i].fn;
            if (fn) fn(bullet);
        }
        return;
    }
    if (layer == Constant::Layer::Area) {
        auto* area = go->GetComponent<Area>();
        if (!area) return;
        // Two overlapping pieces of one region give two equal entries, one for each piece.
        m_AreasInRange.push_back(area->cityID);
        CallAreas();
        return;
    }
    engine::GameObject* parent = ParentOf(other);
    if (!parent) return;
    if (auto* city = parent->GetComponent<City>()) CallTarget(city);
    if (auto* mat = parent->GetComponent<MatTargetable>(); mat && IsTargetableValid(mat)) {
        // Stored before the call, so a listener already finds the node in the list.
        m_TargetsInRange->push_back(mat);
        CallTarget(mat);
    }
}

// Unlike entry, this does not ask whether the component is enabled, so things that leave while it
// is off are still removed.
void Targetter::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->GetGameObject();
    const std::string& layer = go->LayerName();
    if (layer == Constant::Layer::Bullet) return;
    if (layer == Constant::Layer::Area) {
        auto* area = go->GetComponent<Area>();
        if (!area) return;
        auto it = std::find(m_AreasInRange.begin(), m_AreasInRange.end(), area->cityID);
        // Removes a single entry: leaving one piece of A turns [A, A, B] into [A, B], and the hero
        // still counts as inside A.
        if (it != m_AreasInRange.end()) m_AreasInRange.erase(it);
        CallAreas();
        return;
    }
    engine::GameObject* parent = ParentOf(other);
    if (!parent) return;
    if (auto* city = parent->GetComponent<City>()) CallTarget(city);
    // Target listeners are not called when a node leaves; only the list changes.
    if (auto* mat = parent->GetComponent<MatTargetable>()) {
        auto& list = *m_TargetsInRange;
        // Whatever its state; a node hidden meanwhile leaves a dead entry that goes too.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [mat](const engine::Ref<MatTargetable>& r) { return r.Get() == mat || !r; }),
                   list.end());
    }
}

}  // namespace Marova
