/*
 * Finds or creates the bar of a follower record and starts it again with new ratios. Bars are
 * matched by the record's pointer, not by entity id.
 */
#include "game/world/HPBarComponent.h"

#include "game/world/HPBarItem.h"

namespace Marova {

HPBarItem* HPBarComponent::ShowHPBar(std::shared_ptr<EntityDataFollower> entityData, float fromHPRatio,
                                     float toHPRatio, int camp) {
    if (!entityData) return nullptr;
    HPBarItem* item = nullptr;
    for (const auto& ref : barItems)
        if (BaseBarItem* b = ref.Get(); b && b->Owner() == entityData) item = dynamic_cast<HPBarItem*>(b);
    if (!item) {
        item = dynamic_cast<HPBarItem*>(CreateBarItem());
        if (!item) return nullptr;
        // Only a new bar is added; a found one is already listed.
        barItems.emplace_back(item);
    }
    item->Init(std::move(entityData), m_CachedCanvas.Get(), fromHPRatio, toHPRatio, camp);
    return item;
}

}  // namespace Marova
