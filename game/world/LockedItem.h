#pragma once
// A cost written on a scene object: the transfer door's base uses it when the altar table has
// no row for the base. Scene values: {"conditions": [{"matId": "Stone" | 1004, "unlockNumber": 10}]}.
#include <vector>

#include "engine/scene/Component.h"
#include "game/world/MapRecords.h"

namespace Marova {

class LockedItem : public engine::Component {
    MAROVA_COMPONENT(LockedItem)
public:
    std::vector<UnlockCondition> conditions;

    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
