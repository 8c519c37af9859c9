#pragma once
// An entity that notices colliders in its trigger (the first Trigger under its object) while it is
// shown. World objects react only to the hero's layer; the subclasses check it.
#include "engine/core/Object.h"
#include "game/world/EntityLogicEx.h"
#include "game/world/Trigger.h"

namespace engine {
class Collider;
}

namespace Marova {

class EntityTriggerable : public EntityLogicEx {
public:
    engine::Ref<Trigger> trigger;

    void OnInit(framework::UserData* userData) override;
    void OnShow(framework::UserData* userData) override;
    void OnHide(bool isShutdown, framework::UserData* userData) override;
    void OnDestroy() override;

    virtual void TriggerEnter(engine::Collider* collider) {}
    virtual void TriggerExit(engine::Collider* collider) {}

protected:
    // The collider's object is on the hero's layer "jiaose".
    static bool IsHero(const engine::Collider* collider);
};

}  // namespace Marova
