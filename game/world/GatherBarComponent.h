#pragma once
// Gain labels for gathering and rewards: a new label per call, none before the game has started.
#include <cstdint>
#include <memory>

#include "game/data/Enums.h"
#include "game/world/BaseBarComponent.h"
#include "game/world/EntityData.h"

namespace Marova {

class GatherBarItem;

class GatherBarComponent : public BaseBarComponent {
    MAROVA_COMPONENT(GatherBarComponent)
public:
    std::string getPoolName() const override { return "GatherBarItem"; }
    // Also becomes the dispatcher's gain label for gathering and drops.
    void StartBar() override;
    GatherBarItem* ShowBar(std::shared_ptr<EntityDataFollower> entityData, EnumMaterial materid, std::int32_t number,
                           bool keepFollow = false);
    // Whether the world bars are live (the player has started the game).
    static bool BarsStarted();
};

}  // namespace Marova
