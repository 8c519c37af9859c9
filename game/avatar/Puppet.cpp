/*
 * Plays the hero's gathering and attack animations with the matching tool in hand. StartFarm and
 * startFight both reset the model, fetch the tool through switchWeapon, show it and raise an
 * animator flag. The flag's name stays in c_stateKey so that a later Reset can lower it. Clip
 * events come back through OnAnimationEvent and go out to the listeners.
 */
#include "game/avatar/Puppet.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Marova {

void Puppet::Awake() {
    animator = GetGameObject()->GetComponentInChildren<engine::Animator>(true);
    // The override clips go on top of the model's own controller.
    if (!animator) return;
    // An override is set only if the scene gave a named clip and the controller has one of that
    // name. Read must have filled the clips before this runs.
    if (!hammerClip.name.empty() && animator->Controller() &&
        animator->Controller()->FindClip(hammerClip.name) >= 0)
        animator->SetClipOverride(hammerClip.name, hammerClip);
    if (!fishingClip.name.empty() && animator->Controller() &&
        animator->Controller()->FindClip(fishingClip.name) >= 0)
        animator->SetClipOverride(fishingClip.name, fishingClip);
}

void Puppet::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "m_hand", [this](engine::GameObject* go) { m_hand = go ? go->GetTransform() : nullptr; });
    if (const auto* v = engine::json::Member(value, "hammerClip"))
        engine::AnimationClip::FromJson(*v, ctx.SourceName() + ": hammerClip", hammerClip);
    if (const auto* v = engine::json::Member(value, "fishingClip"))
        engine::AnimationClip::FromJson(*v, ctx.SourceName() + ": fishingClip", fishingClip);
}

bool Puppet::OnAnimationEvent(const std::string& method, const engine::AnimationEventArg& arg) {
    const int seq = arg.intParameter;
    if (method == "hammer") hammer(seq);
    else if (method == "farm") farm(seq);
    else if (method == "fish") fish(seq);
    else if (method == "fight") fight(seq);
    else if (method == "dead") dead(seq);
    else if (method == "fishWater") fishWater();
    else return false;
    return true;
}

void Puppet::StartFarm(EnumFarmEquip farmMotion) {
    // Reset comes before the new key is stored, so it lowers the previous flag and not the one
    // about to be raised.
    Reset();
    const char* key = nullptr;
    const engine::Prefab* tmp = nullptr;
    if (farmMotion == EnumFarmEquip::Fishingrod) {
        key = "IsFishing";
        tmp = rodGO.get();
    } else if (farmMotion == EnumFarmEquip::Harmmer) {
        key = "IsHammering";
        tmp = hammerGO.get();
    } else {
        return;
    }
    c_stateKey = key;
    if (animator) animator->SetBool(key, true);
    switchWeapon(farmMotion, tmp, false);
    if (engine::GameObject* w = currentWeapon.Get()) {
        w->SetActive(true);
        if (auto* toolAnimator = w->GetComponentInChildren<engine::Animator>()) toolAnimator->SetBool(key, true);
    }
}

void Puppet::startFight() {
    // Stored before Reset, so that a fight flag still raised from the last shot drops and rises
    // again, which starts a new swing. A gathering flag is not lowered here; the farm state's
    // OnLeave has done that.
    c_stateKey = "IsFighting";
    Reset();
    switchWeapon(EnumFarmEquip::Weapon, fightGo.get(), false);
    if (engine::GameObject* w = currentWeapon.Get()) w->SetActive(true);
    if (animator) animator->SetBool("IsFighting", true);
}

void Puppet::switchWeapon(EnumFarmEquip farmMotion, const engine::Prefab* tmp, bool forchChange) {
    engine::World* world = GetGameObject()->GetWorld();
    // A reference into the map, so the assignments below file the tool under its kind. A failed
    // creation leaves the entry empty and the next call tries again.
    engine::Ref<engine::GameObject>& filed = weaponInHand[farmMotion];
    auto make = [&]() -> engine::GameObject* {
        if (!tmp || !world) return nullptr;
        engine::Transform* hand = m_hand ? m_hand.Get() : GetTransform();
        engine::GameObject* made = world->Instantiate(*tmp, hand);
        if (made) made->SetActive(false);
        return made;
    };
    if (!filed) {
        filed = make();
    } else if (forchChange) {
        if (world) world->Destroy(filed.Get());
        filed = make();
    }
    // The tool is handed over hidden, whether new or reused; the callers show it.
    if (engine::GameObject* w = filed.Get()) w->SetActive(false);
    currentWeapon = filed;
}

void Puppet::Reset() {
    // Everything under the hand is hidden, not just the current tool.
    if (engine::Transform* hand = m_hand.Get())
        for (engine::Transform* child : hand->Children()) child->GetGameObject()->SetActive(false);
    if (engine::GameObject* w = currentWeapon.Get())
        if (auto* toolAnimator = w->GetComponentInChildren<engine::Animator>(true))
            if (!c_stateKey.empty() && toolAnimator->HasParameter(c_stateKey)) toolAnimator->ResetTrigger(c_stateKey);
    if (!animator) return;
    if (!c_stateKey.empty()) animator->SetBool(c_stateKey, false);
    // A step of zero time makes the animator take in the lowered flag now, before a caller raises
    // one in the same frame.
    animator->Update(0);
}

void Puppet::SetTrigger(std::string_view key) {
    if (animator) animator->SetTrigger(key);
}

void Puppet::ResetTrigger(std::string_view key) {
    if (animator) animator->ResetTrigger(key);
}

void Puppet::SetAnimationKey(std::string_view key, bool isOn) {
    if (animator) animator->SetBool(key, isOn);
}

void Puppet::Pause() {
    if (animator) animator->SetSpeed(0);
}

void Puppet::Play() {
    // Returns to normal speed, not to the speed before the pause.
    if (animator) animator->SetSpeed(1);
}

}  // namespace Marova
