/*
 * Holds the switch that other bars ask through isStart, and hides or shows bars by scaling their
 * transforms to zero or one. showBar waits StartDelay and then calls startGuide, which sets the
 * flag, restores the scale and fires the guide event. The hex bars have a parent of their own,
 * switched apart from m_start.
 */
#include "game/world/GameBarControllerComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {

void GameBarControllerComponent::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "HexBarParent", [this](engine::GameObject* go) {
        HexBarParent = go ? go->GetTransform() : nullptr;
    });
}

void GameBarControllerComponent::hideBar() {
    m_start = false;
    GetTransform()->SetLocalScale(engine::Vector3(0));
}

void GameBarControllerComponent::showBar() { StartRoutine(StartLater()); }

engine::Routine GameBarControllerComponent::StartLater() {
    co_await engine::Wait(StartDelay);
    startGuide();
}

void GameBarControllerComponent::startGuide() {
    m_start = true;
    GetTransform()->SetLocalScale(engine::Vector3(1));
    // Fired last, so a listener that asks isStart or shows a label finds the bars already on.
    if (GameEntry::Event) GameEntry::Event->Fire(this, StartGuideEventArgs::Create());
}

void GameBarControllerComponent::hideHexBar() {
    if (engine::Transform* t = HexBarParent.Get()) t->SetLocalScale(engine::Vector3(0));
}

void GameBarControllerComponent::showHexBar() {
    if (engine::Transform* t = HexBarParent.Get()) t->SetLocalScale(engine::Vector3(1));
}

}  // namespace Marova
