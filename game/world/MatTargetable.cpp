/*
 * Decides whether a node can still be gathered from the stock filed under its model's name.
 */
#include "game/world/MatTargetable.h"

#include "game/progress/BuildInfoComponent.h"
#include "game/shell/GameEntry.h"

namespace Marova {

std::string_view MatTargetable::NodeName() const {
    const engine::GameObject* model = matObject.Get();
    return model ? std::string_view(model->Name()) : std::string_view();
}

const BuildEntityInfo* MatTargetable::buildEntityInfo() const {
    std::string_view name = NodeName();
    if (name.empty() || !GameEntry::BuildInfo) return nullptr;
    return GameEntry::BuildInfo->GetInfo(name);
}

// No model, no store and no record all count as exhausted, so IsValid is false for such nodes too.
bool MatTargetable::IsExhaust() const {
    const BuildEntityInfo* info = buildEntityInfo();
    return !info || info->stock <= 0;
}

bool MatTargetable::IsValid() const { return !IsExhaust(); }

}  // namespace Marova
