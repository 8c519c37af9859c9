/*
 * Filters collider events by layer and passes them to subscribers. Read sets the mask from scene
 * data, OnTriggerEnter and OnTriggerExit test it through Counts, and Call then runs the acquired
 * or the lost list in subscription order. RemoveTargets takes one owner's entries out of both
 * lists.
 */
#include "game/world/Trigger.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/data/UtilsUtility.h"

namespace Marova {

void Trigger::RemoveTargets(const void* owner) {
    auto byOwner = [owner](const Subscriber& s) { return s.owner == owner; };
    std::erase_if(acquiredTarget, byOwner);
    std::erase_if(lostTarget, byOwner);
}

bool Trigger::Counts(engine::Collider* other) const {
    return other && UtilsUtility::IsInLayerMask(other->GetGameObject()->Layer(), triggerMask);
}

void Trigger::Call(std::vector<Subscriber>& list, engine::Collider* other) {
    // A subscriber may unsubscribe (hide its entity) from inside its callback.
    for (size_t i = 0; i < list.size(); ++i) {
        // Copied because the callback may erase its own entry, which would destroy the function
        // while it runs.
        Callback fn = list[i].fn;
        fn(other);
    }
}

void Trigger::OnTriggerEnter(engine::Collider* other) {
    if (Counts(other)) Call(acquiredTarget, other);
}

void Trigger::OnTriggerExit(engine::Collider* other) {
    if (Counts(other)) Call(lostTarget, other);
}

void Trigger::Read(const engine::json::Value& value, engine::LoadContext&) {
    showLog = engine::json::GetBool(value, "showLog", showLog);
    const engine::json::Value* mask = engine::json::Member(value, "triggerMask");
    if (!mask) return;
    if (mask->IsNumber()) {
        // The cast keeps the low 32 bits, so -1 selects all layers.
        triggerMask = static_cast<std::uint32_t>(mask->GetInt64());
    } else if (mask->IsArray()) {
        // Names build the mask from zero: layers 0 and 3 give 1 | 8 = 9, and an empty array
        // matches no layer.
        triggerMask = 0;
        for (const auto& name : mask->GetArray()) {
            if (!name.IsString()) continue;
            int layer = engine::LayerMask::NameToLayer(name.GetString());
            if (layer >= 0) triggerMask |= 1u << layer;
        }
    }
}

}  // namespace Marova
