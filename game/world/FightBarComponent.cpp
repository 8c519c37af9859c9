/*
 * Makes a new number label per call, lists it in barItems and starts it; the result is null before
 * the bars have started, without an anchor or when the created item has another type.
 */
#include "game/world/FightBarComponent.h"

#include "game/world/FightBarItem.h"
#include "game/world/GatherBarComponent.h"

namespace Marova {

FightBarItem* FightBarComponent::ShowBar(std::shared_ptr<EntityDataFollower> entityData, std::int32_t number, bool) {
    if (!GatherBarComponent::BarsStarted() || !entityData) return nullptr;
    auto* item = dynamic_cast<FightBarItem*>(CreateBarItem());
    if (!item) return nullptr;
    barItems.emplace_back(item);
    item->Init(std::move(entityData), m_CachedCanvas.Get(), number);
    return item;
}

}  // namespace Marova
