#include "game/actions/ActionTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/actions/UIRewardVideoForm.h"

namespace Marova {

void RegisterActionTypes(engine::ComponentRegistry& registry) {
    registry.Register<UIRewardVideoForm>();
    framework::LogicRegistry::Register<UIRewardVideoForm>();
}

}  // namespace Marova
