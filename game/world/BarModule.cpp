#include "game/world/BarModule.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/CitySignItem.h"
#include "game/world/DockSignItem.h"
#include "game/world/FightBarItem.h"
#include "game/world/FollowBarItem.h"
#include "game/world/GatherBarItem.h"
#include "game/world/HPBarItem.h"
#include "game/world/HexBarItem.h"
#include "game/world/ShopSignItem.h"

namespace Marova {

// The bar components are registry members (the shell registers them); their items are named by
// the bar templates.
void RegisterBarModule(engine::ComponentRegistry& registry) {
    registry.Register<HexBarItem>();
    registry.Register<HPBarItem>();
    registry.Register<GatherBarItem>();
    registry.Register<FightBarItem>();
    registry.Register<FollowBarItem>();
    registry.Register<CitySignItem>();
    registry.Register<ShopSignItem>();
    registry.Register<DockSignItem>();
}

}  // namespace Marova
