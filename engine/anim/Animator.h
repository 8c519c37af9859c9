#pragma once
// Animator: runs an animator controller's state machine on one layer. Parameters drive transitions;
// the current state's clip time advances with scaled time and fires its clip events once per crossing
// (per loop for looping clips). Clip overrides swap a state's clip (length and events) by clip name.
// Scene values: {"controller": {...inline controller...} | "asset/path.json", "speed": 1,
//                "overrides": [{"original": "farm", "clip": {...clip...}}]}
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    const std::string* name = nullptr;
    float normalizedTime = 0;  // grows past 1 as the state keeps playing
    float length = 0;          // seconds of the state's (possibly overridden) clip
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name && *name == n; }
    const std::string& Name() const;
};

class Animator : public Component {
    MAROVA_COMPONENT(Animator)
public:
    // Resolves a controller asset path (set by the framework's resource side).
    using ControllerLoader = std::function<std::shared_ptr<const AnimatorController>(const std::string& path)>;
    static void SetControllerLoader(ControllerLoader loader);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Parameters. Unknown names log once and are ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    // Advances by dt seconds (before speeds); Update(0) applies pending transitions at once.
    void Update(float dt);
    void Update() override;
    // Jumps to a state at a normalised time (no events fire for the skipped part).
    bool Play(std::string_view stateName, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const std::string& CurrentStateName() const;
    bool IsInTransition() const { return false; }

    // Clip overrides (an override controller on top of the controller).
    void SetClipOverride(const std::string& originalClip, const AnimationClip& replacement);
    void ClearClipOverride(const std::string& originalClip);
    void ClearClipOverrides();
    // The clip a state plays now, overrides applied; null for an unknown state.
    const AnimationClip* ClipOfState(int state) const;
    const AnimationClip* FindOverride(const std::string& originalClip) const;
    // This animator's instances of a state's behaviours (empty for none).
    const std::vector<std::unique_ptr<AnimatorStateBehaviour>>& StateBehaviours(int state) const;

    bool IsTriggerSet(std::string_view name) const;
    // A re-enabled animator starts from its default state unless this is set.
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool on) { keepStateOnDisable_ = on; }

    void Read(const json::Value& v, LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetToDefaults();
    int ParamIndex(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    int PickConditionTransition() const;
    void EnterState(int state, float normalizedTime);
    // Seconds of unscaled-by-clip state time until the earliest exit-time transition that may fire, or -1.
    int NextExitTransition(double& secondsUntil) const;
    void Advance(double seconds);

    void NotifyState(bool enter);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::vector<std::unique_ptr<AnimatorStateBehaviour>>> behaviours_;  // per state
    std::vector<float> values_;  // one per controller parameter
    std::unordered_map<std::string, AnimationClip> overrides_;
    float speed_ = 1;
    bool keepStateOnDisable_ = false;
    bool wasDisabled_ = false;
    int state_ = -1;
    double stateTime_ = 0;  // seconds into the current state (not wrapped)
    std::uint64_t stateSerial_ = 0;
    AnimationEventDispatcher dispatcher_;
    mutable std::unordered_set<std::string> reportedParams_;
};

}  // namespace engine
