/*
 * Creates gain labels and offers them to the player's actions through a static hook. StartBar
 * installs the hook; gains reported through it reach ShowBar, which refuses until the game bar has
 * started.
 */
#include "game/world/GatherBarComponent.h"

#include "game/actions/PlayerActionComponent.h"
#include "game/shell/GameEntry.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/GatherBarItem.h"

namespace Marova {

void GatherBarComponent::StartBar() {
    BaseBarComponent::StartBar();
    PlayerActionComponent::showGainBar = [](const std::shared_ptr<EntityDataFollower>& anchor, EnumMaterial material,
                                            std::int32_t number) {
        // The hook captures nothing and looks the component up at the call, so it holds no pointer
        // that could go stale. keepFollow stays false here, so these labels drift.
        if (GameEntry::GatherBar) GameEntry::GatherBar->ShowBar(anchor, material, number);
    };
}

// Without a game bar controller the bars count as not started.
bool GatherBarComponent::BarsStarted() { return GameEntry::GameBar && GameEntry::GameBar->isStart(); }

GatherBarItem* GatherBarComponent::ShowBar(std::shared_ptr<EntityDataFollower> entityData, EnumMaterial materid,
                                           std::int32_t number, bool keepFollow) {
    if (!BarsStarted() || !entityData) return nullptr;
    auto* item = dynamic_cast<GatherBarItem*>(CreateBarItem());
    if (!item) return nullptr;
    barItems.emplace_back(item);
    item->Init(std::move(entityData), m_CachedCanvas.Get(), materid, number, keepFollow);
    return item;
}

}  // namespace Marova
