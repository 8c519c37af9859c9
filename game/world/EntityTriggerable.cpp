/*
 * Connects an entity to the first trigger found under its object. OnInit looks the trigger up once
 * and stamps it with the entity's id; OnShow subscribes TriggerEnter and TriggerExit under this
 * object as key, and OnHide and OnDestroy remove them by the same key. Without a trigger these
 * steps are skipped and the entity still shows and hides.
 */
#include "game/world/EntityTriggerable.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/shell/Constant.h"
#include "game/world/Trigger.h"

namespace Marova {

void EntityTriggerable::OnInit(framework::UserData* userData) {
    EntityLogicEx::OnInit(userData);
    trigger = GetGameObject()->GetComponentInChildren<Trigger>(true);
    if (Trigger* t = trigger.Get()) t->ownerEntiyId = Id();
}

void EntityTriggerable::OnShow(framework::UserData* userData) {
    EntityLogicEx::OnShow(userData);
    Trigger* t = trigger.Get();
    if (!t) return;
    // Dropping this object's callbacks first means a second show without a hide in between does
    // not add to them.
    t->RemoveTargets(this);
    t->AddAcquiredTarget(this, [this](engine::Collider* c) { TriggerEnter(c); });
    t->AddLostTarget(this, [this](engine::Collider* c) { TriggerExit(c); });
}

void EntityTriggerable::OnHide(bool isShutdown, framework::UserData* userData) {
    EntityLogicEx::OnHide(isShutdown, userData);
    if (Trigger* t = trigger.Get()) t->RemoveTargets(this);
}

void EntityTriggerable::OnDestroy() {
    // The trigger may live on past this logic when only the component goes.
    if (Trigger* t = trigger.Get()) t->RemoveTargets(this);
    trigger.Reset();
}

bool EntityTriggerable::IsHero(const engine::Collider* collider) {
    return collider && collider->GetGameObject()->LayerName() == Constant::Layer::Player;
}

}  // namespace Marova
