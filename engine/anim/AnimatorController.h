#pragma once
// An animator controller asset: parameters, states (each playing one clip) and the transitions
// between them. JSON form:
//   { "parameters": [{"name": "IsMoving", "type": "bool"|"trigger"|"int"|"float", "default": false}],
//     "clips": [{"name": "walk", "length": 1.0, "loop": true, "events": [...]}],
//     "states": [{"name": "Walk", "clip": "walk", "speed": 1, "behaviours": ["Name"]}],  // or inline clip fields
//     "defaultState": "Idle",                                    // else the first state
//     "transitions": [{"from": "Idle" | "Any", "to": "Walk", "conditions": [{"param": "IsMoving", "mode": "true"}],
//                      "hasExitTime": false, "exitTime": 0.9, "duration": 0.25, "canTransitionToSelf": false}] }
// Condition modes: "true"/"if", "false"/"ifNot" (bools and triggers), "greater", "less", "equals", "notEqual"
// with "threshold" (ints and floats). Blend durations are taken as instant.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised
    float duration = 0;  // kept for the back end; the state switch itself is instant
    bool canTransitionToSelf = false;
};

struct AnimatorStateDef {
    std::string name;
    int clip = -1;  // index into clips
    float speed = 1;
    std::vector<int> transitions;  // indices into transitions, in authored order
    std::vector<std::string> behaviours;  // state behaviour type names
};

class AnimatorController {
public:
    // Parses the JSON form above; null with error lines naming source and field when malformed.
    static std::shared_ptr<const AnimatorController> FromJson(const json::Value& v, const std::string& source);
    static std::shared_ptr<const AnimatorController> FromText(const std::string& text, const std::string& source);

    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return parameters_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    const std::vector<AnimatorStateDef>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindClip(std::string_view name) const;

private:
    std::string source_;
    std::vector<AnimatorParameterDef> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = 0;
};

}  // namespace engine
