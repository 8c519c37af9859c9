#include "game/actions/ActionTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/actions/UIADMaterial.h"
#include "game/actions/UIRewardVideoForm.h"

namespace Marova {

void RegisterActionTypes(engine::ComponentRegistry& registry) {
    registry.Register<UIRewardVideoForm>();
    framework::LogicRegistry::Register<UIRewardVideoForm>();
    // The material offer popup is named on its template's root, and by its asset name.
    registry.Register<UIADMaterial>();
    framework::LogicRegistry::Register<UIADMaterial>();
}

}  // namespace Marova
