/*
 * Rebuilds conditions from the scene list in list order. A bad entry is logged and dropped while
 * the others are kept.
 */
#include "game/world/LockedItem.h"

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "game/world/GenBase.h"

namespace Marova {

void LockedItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    // Cleared first, so a missing or malformed list leaves no conditions.
    conditions.clear();
    const engine::json::Value* list = engine::json::Member(value, "conditions");
    if (!list) return;
    if (!list->IsArray()) {
        engine::Log::Error(ctx.SourceName() + ": LockedItem on \"" + Name() + "\": \"conditions\" is not a list");
        return;
    }
    for (const engine::json::Value& entry : list->GetArray()) {
        UnlockCondition c;
        // A false result has already been logged. A missing matId returns true and keeps the
        // initial value, which the check below then judges.
        if (!GenValues::ReadEnum(entry, "matId", c.matId, *this, ctx)) continue;
        c.unlockNumber = engine::json::GetInt(entry, "unlockNumber", 0);
        if (c.matId == EnumMaterial::None || c.unlockNumber <= 0) {
            engine::Log::Error(ctx.SourceName() + ": LockedItem on \"" + Name() +
                               "\": a condition needs a material and a positive \"unlockNumber\"");
            continue;
        }
        conditions.push_back(c);
    }
}

}  // namespace Marova
