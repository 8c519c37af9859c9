#pragma once
// The hero's animated model: drives its animator (one state flag at a time), keeps one tool
// instance per kind in the hand and passes the clips' events ("farm", "hammer", "fish", "fight",
// "dead", "fishWater") to its listeners.
// Scene values: {"m_hand": "path/to/hand", "hammerClip": {clip}, "fishingClip": {clip}}.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "game/avatar/AnimationEventListeners.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/data/Enums.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Marova {

class Puppet : public engine::Component, public engine::AnimationEventReceiver {
    MAROVA_COMPONENT(Puppet)
public:
    using Listener = AnimationEventListeners::Listener;

    engine::Animator* animator = nullptr;  // taken at creation, on this object or below
    // Tool templates; a loaded equipment model replaces them.
    std::shared_ptr<const engine::Prefab> hammerGO, rodGO, fightGo;
    engine::Ref<engine::GameObject> currentWeapon;
    engine::Ref<engine::Transform> m_hand;
    std::map<EnumFarmEquip, engine::Ref<engine::GameObject>> weaponInHand;
    std::string c_stateKey;
    engine::AnimationClip hammerClip, fishingClip;  // the override clips the scene offers

    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int handle) { listeners_.Remove(handle); }
    bool HasListeners() const { return !listeners_.Empty(); }

    void StartFarm(EnumFarmEquip farmMotion);
    void startFight();
    void switchWeapon(EnumFarmEquip farmMotion, const engine::Prefab* tmp, bool forchChange);
    // Puts the tools away and lowers the state flag, applied at once.
    void Reset();
    void SetTrigger(std::string_view key);
    void ResetTrigger(std::string_view key);
    void SetAnimationKey(std::string_view key, bool isOn);
    void Pause();
    void Play();

    // Clip event entry points.
    void hammer(int) { Raise("hammer"); }
    void farm(int) { Raise("farm"); }
    void fish(int) { Raise("fish"); }
    void fight(int) { Raise("fight"); }
    void dead(int) { Raise("dead"); }
    void fishWater() { Raise("fishWater"); }

    void Awake() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
    bool OnAnimationEvent(const std::string& method, const engine::AnimationEventArg& arg) override;

private:
    void Raise(const std::string& name) { listeners_.Raise(name); }
    AnimationEventListeners listeners_;
};

}  // namespace Marova
