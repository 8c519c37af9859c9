/*
 * Adds to the engine's stick an event for each finger that goes down, and reads its range, control
 * path and parts under the scene's own keys.
 */
#include "game/avatar/OnScreenStickCustom.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/EventManager.h"
#include "framework/event/ReferencePool.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"

namespace Marova {

void OnScreenStickCustom::OnPointerDown(engine::PointerEventData& e) {
    engine::OnScreenStick::OnPointerDown(e);
    // The tutorial's movement step waits for the first touch.
    PointDownEventArgs* args = PointDownEventArgs::Create();
    // The args were taken before the manager was tested, so without a manager they are handed back
    // to the pool here.
    if (GameEntry::Event)
        GameEntry::Event->Fire(this, args);
    else
        framework::ReferencePool::Release(args);
}

void OnScreenStickCustom::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    engine::OnScreenStick::Read(v, ctx);
    movementRange = engine::json::GetFloat(v, "m_MovementRange", movementRange);
    std::string path = engine::json::GetString(v, "m_ControlPath", ControlPath());
    // Falling back to the current path means a missing key changes nothing, and an equal path
    // skips the setter.
    if (path != ControlPath()) SetControlPath(std::move(path));
    ctx.RefLater(v, "joyPan",
                 [this](engine::GameObject* g) { floatingBase = g ? g->GetComponent<engine::RectTransform>() : nullptr; });
    ctx.RefLater(v, "joyStick",
                 [this](engine::GameObject* g) { knob = g ? g->GetComponent<engine::RectTransform>() : nullptr; });
}

}  // namespace Marova
