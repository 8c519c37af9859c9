/*
 * Connects the UI toolkit to a world in two independent steps: one makes the component types known
 * to a registry, the other adds the systems that run each frame. The layout system then does its
 * work in the late update, through LayoutRebuilder.
 */
#include "engine/ui/UIModule.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// world_ stays null until OnAttach has run, and the update does nothing until then.
void UILayoutSystem::OnLateUpdate() {
    if (world_) LayoutRebuilder::RebuildChanged(*world_);
}

}  // namespace engine

void RegisterUIComponents(engine::ComponentRegistry& r) {
    using namespace engine;
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasScaler>();
    r.Register<GraphicRaycaster>();
    r.Register<CanvasGroup>();
    r.Register<Image>();
    r.Register<Text>();
    r.Register<Shadow>();
    r.Register<Outline>();
    r.Register<Button>();
    r.Register<Slider>();
    r.Register<Mask>();
    r.Register<RectMask2D>();
    r.Register<LayoutElement>();
    r.Register<HorizontalLayoutGroup>();
    r.Register<VerticalLayoutGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ContentSizeFitter>();
}

// Each system is checked separately, so calling this again, or after adding one of them by hand,
// creates only what is absent.
void InstallUI(engine::World& world) {
    using namespace engine;
    if (!world.GetSystem<EventSystem>()) world.AddSystem(std::make_unique<EventSystem>());
    if (!world.GetSystem<UILayoutSystem>()) world.AddSystem(std::make_unique<UILayoutSystem>());
}
