#include "game/ui/UiTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/base/LogicRegistry.h"
#include "game/actions/UIItem.h"
#include "game/data/FormatNode.h"
#include "game/shell/UILocal.h"
#include "game/shell/UISetForm.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UICameraComponent.h"
#include "game/ui/UIConfirmForm.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UITips.h"

namespace Marova {

namespace {
// Forms are named on their template's root; the logic registry also lets a template without the
// component open under its asset name.
template <class T>
void RegisterForm(engine::ComponentRegistry& registry) {
    registry.Register<T>();
    framework::LogicRegistry::Register<T>();
}
}  // namespace

void RegisterUiTypes(engine::ComponentRegistry& registry) {
    RegisterForm<UGuiForm>(registry);
    RegisterForm<UIMainForm>(registry);
    RegisterForm<UITips>(registry);
    RegisterForm<UIRankUpTips>(registry);
    RegisterForm<UIEquipRankLimit>(registry);
    RegisterForm<UIConfirmForm>(registry);
    RegisterForm<UISetForm>(registry);
    registry.Register<UGuiGroupHelper>();
    registry.Register<UIEffect>();
    registry.Register<UIRotation>();
    registry.Register<UICameraComponent>();
    registry.Register<UIItem>();
    registry.Register<UILocal>();
    registry.Register<FormatNode>();
}

}  // namespace Marova
