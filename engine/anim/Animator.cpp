/*
 * Runs a state machine over a shared controller: parameters choose transitions, and state time
 * moves through the current state's clip and fires its events. Read or SetController sets it up
 * and enters the default state. From then on Update first takes a transition that is already due,
 * then plays the step, changing state at exit points on the way. States are entered through
 * EnterState, which tells their behaviours. stateSerial_ grows whenever a state is entered or an
 * override changes, and code that calls handlers compares it afterwards to learn whether its state
 * or clip still stands.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

namespace {
// One loader serves every animator. As a static inside a function it is built on first use, so it
// can be set even during static initialisation.
Animator::ControllerLoader& Loader() {
    static Animator::ControllerLoader loader;
    return loader;
}
// Lets the name getters return a reference when there is no state.
const std::string kEmpty;

const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}
}  // namespace

const std::string& AnimatorStateInfo::Name() const { return name ? *name : kEmpty; }

void Animator::SetControllerLoader(ControllerLoader loader) { Loader() = std::move(loader); }

// Replaces everything tied to the old controller. A null controller leaves the animator idle,
// without parameters or state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    behaviours_.clear();
    // With no current state, the EnterState below sends no exit call for a state of the old
    // controller.
    state_ = -1;
    if (!controller_) return;
    const std::string who = GetGameObject() ? GetGameObject()->Name() : std::string("?");
    for (const auto& st : controller_->States()) {
        // Every state gets a list, even an empty one, because behaviours_ is indexed by state
        // number.
        behaviours_.emplace_back();
        for (const auto& name : st.behaviours) {
            if (auto b = AnimatorStateBehaviourRegistry::Create(name))
                behaviours_.back().push_back(std::move(b));
            else
                Log::Error(controller_->Source() + ": state '" + st.name + "' names an unregistered behaviour '" + name +
                           "' (animator on '" + who + "')");
        }
    }
    ResetToDefaults();
}

// Needs a controller. values_ is rebuilt in the order of the controller's parameters, as
// conditions and setters use the parameter index directly.
void Animator::ResetToDefaults() {
    values_.clear();
    for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    EnterState(controller_->DefaultState(), 0);
}

void Animator::Read(const json::Value& v, LoadContext& ctx) {
    (void)ctx;
    speed_ = json::GetFloat(v, "speed", 1);
    keepStateOnDisable_ = json::GetBool(v, "keepStateOnDisable", false);
    if (const json::Value* c = json::Member(v, "controller")) {
        const std::string source = ctx.SourceName() + ": Animator";
        if (c->IsObject()) {
            SetController(AnimatorController::FromJson(*c, source));
        } else if (c->IsString()) {
            // The loader must be set before content that names a controller by path is read;
            // without one the path is logged and no controller is set.
            std::string path = c->GetString();
            if (!Loader())
                Log::Error(source + ": controller asset '" + path + "' cannot be loaded: no controller loader is set");
            else if (auto loaded = Loader()(path))
                SetController(std::move(loaded));
            else
                Log::Error(source + ": controller asset '" + path + "' could not be loaded");
        } else {
            Log::Error(source + ": field 'controller' must be an object or an asset path");
        }
    }
    if (const json::Value* ov = json::Member(v, "overrides"); ov && ov->IsArray()) {
        for (const auto& o : ov->GetArray()) {
            std::string original = json::GetString(o, "original");
            const json::Value* clip = json::Member(o, "clip");
            AnimationClip replacement;
            // The replacement takes the original's name unless its JSON gives another, since
            // FromJson keeps a preset name.
            replacement.name = original;
            if (original.empty() || !clip) {
                Log::Error(ctx.SourceName() + ": Animator: an override needs 'original' and 'clip'");
                continue;
            }
            if (AnimationClip::FromJson(*clip, ctx.SourceName(), replacement)) SetClipOverride(original, replacement);
        }
    }
}

void Animator::Awake() {
    if (controller_ && state_ < 0) EnterState(controller_->DefaultState(), 0);
}

void Animator::OnEnable() {
    // Like a fresh object: a re-enabled animator starts over from its default state and parameters.
    if (wasDisabled_ && controller_ && !keepStateOnDisable_) ResetToDefaults();
    wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

// Finds the index of a parameter of the wanted type, or -1. A missing or mistyped name is logged
// once per animator, so a call made every frame does not flood the log; setters then do nothing
// and getters return false or zero.
int Animator::ParamIndex(std::string_view name, AnimatorParameterType type) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i >= 0 && controller_->Parameters()[static_cast<size_t>(i)].type == type) return i;
    std::string key(name);
    if (reportedParams_.insert(key).second) {
        std::string who = GetGameObject() ? GetGameObject()->Name() : std::string("?");
        if (i < 0)
            Log::Error("Animator on '" + who + "': parameter '" + key + "' does not exist");
        else
            Log::Error("Animator on '" + who + "': parameter '" + key + "' is not a " + TypeWord(type));
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParamIndex(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
// All parameter kinds share one array of floats, so whole numbers are exact only up to 16777216 in
// size.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParamIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamIndex(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.f;
}
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

const AnimationClip* Animator::FindOverride(const std::string& originalClip) const {
    auto it = overrides_.find(originalClip);
    return it == overrides_.end() ? nullptr : &it->second;
}

// The clip that really plays: an override for the state's clip name wins over the controller's
// own. Lengths, loop flags and events all come from here, so an override changes the timing of
// transitions too.
const AnimationClip* Animator::ClipOfState(int state) const {
    if (!controller_ || state < 0 || state >= static_cast<int>(controller_->States().size())) return nullptr;
    const AnimationClip& clip = controller_->Clips()[static_cast<size_t>(controller_->States()[static_cast<size_t>(state)].clip)];
    if (!overrides_.empty())
        if (const AnimationClip* o = FindOverride(clip.name)) return o;
    return &clip;
}

void Animator::SetClipOverride(const std::string& originalClip, const AnimationClip& replacement) {
    overrides_[originalClip] = replacement;
    ++stateSerial_;  // the playing clip may have changed under an event walk
}
void Animator::ClearClipOverride(const std::string& originalClip) {
    overrides_.erase(originalClip);
    ++stateSerial_;
}
void Animator::ClearClipOverrides() {
    overrides_.clear();
    ++stateSerial_;
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return kEmpty;
    return controller_->States()[static_cast<size_t>(state_)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimationClip* clip = ClipOfState(state_);
    if (!clip) return info;
    // Points into the controller, so the info is good only while that controller lives.
    info.name = &controller_->States()[static_cast<size_t>(state_)].name;
    info.length = clip->length;
    info.loop = clip->loop;
    info.speed = controller_->States()[static_cast<size_t>(state_)].speed;
    // Not wrapped: 2.5 s into a looping 1 s clip gives 2.5, the whole part being the loops
    // completed.
    info.normalizedTime = static_cast<float>(stateTime_ / clip->length);
    return info;
}

// Restarts the state even if it is the current one. Starting at 0.5 in a 2 s clip sets the time to
// 1 s, and events before that point are not fired. An unknown name leaves the state alone.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Error("Animator on '" + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "': Play: no state named '" +
                   std::string(stateName) + "'");
        return false;
    }
    EnterState(s, normalizedTime);
    return true;
}

// The exit call comes first, while state_ and the time still describe the state being left. The
// serial is raised before the enter call, so a change made by a behaviour there shows up as a
// further step.
void Animator::EnterState(int state, float normalizedTime) {
    NotifyState(false);
    state_ = state;
    const AnimationClip* clip = ClipOfState(state);
    stateTime_ = clip ? static_cast<double>(normalizedTime) * clip->length : 0.0;
    ++stateSerial_;
    NotifyState(true);
}

const std::vector<std::unique_ptr<AnimatorStateBehaviour>>& Animator::StateBehaviours(int state) const {
    static const std::vector<std::unique_ptr<AnimatorStateBehaviour>> none;
    if (state < 0 || state >= static_cast<int>(behaviours_.size())) return none;
    return behaviours_[static_cast<size_t>(state)];
}

void Animator::NotifyState(bool enter) {
    if (state_ < 0 || static_cast<size_t>(state_) >= behaviours_.size() || behaviours_[static_cast<size_t>(state_)].empty())
        return;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    const std::uint64_t serial = stateSerial_;
    for (auto& b : behaviours_[static_cast<size_t>(state_)]) {
        if (enter) b->OnStateEnter(*this, info);
        else b->OnStateExit(*this, info);
        // The remaining behaviours belong to a state that is no longer current, so they are not
        // told.
        if (stateSerial_ != serial) return;  // the behaviour moved the animator on itself
    }
}

namespace {
// The transparent std::less<> lets Create look up a string_view without building a string. Being
// built on first use, the map also accepts registrations during static initialisation.
std::map<std::string, AnimatorStateBehaviourRegistry::Factory, std::less<>>& BehaviourFactories() {
    static std::map<std::string, AnimatorStateBehaviourRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

// Registering a name again replaces its factory; behaviours already created stay as they are.
void AnimatorStateBehaviourRegistry::Register(const std::string& name, Factory f) {
    BehaviourFactories()[name] = std::move(f);
}

std::unique_ptr<AnimatorStateBehaviour> AnimatorStateBehaviourRegistry::Create(std::string_view name) {
    auto it = BehaviourFactories().find(name);
    return it == BehaviourFactories().end() ? nullptr : it->second();
}

// Every condition must hold, so a transition without conditions passes and depends on its exit
// time alone. Bools and triggers are stored as 0 or 1, which is what If and IfNot test.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Resets only the triggers this transition used; others stay set for later. Callers do this before
// EnterState, so a trigger set again by a behaviour during the change is kept.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)] = 0;
}

namespace {
// Normalised time of the next exit point at or after nt (a looping clip's fractional exit recurs each loop).
double NextExitPoint(const AnimatorTransition& t, double nt, bool loop) {
    if (loop && t.exitTime < 1) {
        // With an exit at 0.75 in a loop, time 1.2 gives 1.75, and 1.9 gives 2.75 because this
        // round's point has passed. The small margin keeps a point just reached from slipping a
        // whole loop through rounding.
        double p = std::floor(nt) + t.exitTime;
        return p + 1e-9 < nt ? p + 1 : p;
    }
    return t.exitTime;
}
}  // namespace

// Finds a transition that can be taken right now, without playing further. Any-state transitions
// go before the state's own, and within each list the first match wins.
int Animator::PickConditionTransition() const {
    const AnimationClip* clip = ClipOfState(state_);
    const double nt = clip ? stateTime_ / clip->length : 0;
    const bool loop = clip && clip->loop;
    // An any-state transition into the current state is skipped unless it allows that, or it would
    // restart the state each frame while its conditions hold. For an exit at 0.75 on a loop, time
    // 0.5 is too early and 0.8 is due, as is 1.2, a full loop having passed.
    auto eligible = [&](int ti) {
        const AnimatorTransition& t = controller_->Transitions()[static_cast<size_t>(ti)];
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
        if (!ConditionsHold(t)) return false;
        if (!t.hasExitTime) return true;
        // Past the exit point: for a fractional exit on a loop, anywhere from it to the loop's end.
        if (loop && t.exitTime < 1) return nt - std::floor(nt) + 1e-9 >= t.exitTime || nt >= 1;
        return nt + 1e-9 >= t.exitTime;
    };
    for (int ti : controller_->AnyStateTransitions())
        if (eligible(ti)) return ti;
    for (int ti : controller_->States()[static_cast<size_t>(state_)].transitions)
        if (eligible(ti)) return ti;
    return -1;
}

// Looks ahead for the exit-time transition that comes due first, with conditions judged on the
// present values. secondsUntil is in clip time, before the state's speed, and is written only when
// a transition is found.
int Animator::NextExitTransition(double& secondsUntil) const {
    const AnimationClip* clip = ClipOfState(state_);
    if (!clip) return -1;
    const double nt = stateTime_ / clip->length;
    int best = -1;
    double bestAt = 0;
    auto consider = [&](int ti) {
        const AnimatorTransition& t = controller_->Transitions()[static_cast<size_t>(ti)];
        if (!t.hasExitTime) return;
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return;
        if (!ConditionsHold(t)) return;
        // An exit already passed counts as due now, which keeps the wait from going negative.
        double at = std::max(NextExitPoint(t, nt, clip->loop), nt);
        // Strictly less, so on a tie the first one considered stays, and any-state transitions
        // come first.
        if (best < 0 || at < bestAt) {
            best = ti;
            bestAt = at;
        }
    };
    for (int ti : controller_->AnyStateTransitions()) consider(ti);
    for (int ti : controller_->States()[static_cast<size_t>(state_)].transitions) consider(ti);
    if (best >= 0) secondsUntil = (bestAt - nt) * clip->length;
    return best;
}

void Animator::Advance(double seconds) {
    const AnimationClip* clip = ClipOfState(state_);
    const double from = stateTime_;
    // Moved before the events fire, so handlers that ask for the state's time see the end of this
    // stretch.
    stateTime_ += seconds;
    if (!clip || clip->events.empty()) return;
    const std::uint64_t serial = stateSerial_;
    ForEachEventCrossed(*clip, from, stateTime_, [&](const AnimationEvent& e) {
        dispatcher_.Dispatch(GetGameObject(), e, "Animator");
        // Stops the walk once a handler has changed the state or an override, as the clip being
        // walked may no longer be the one playing.
        return stateSerial_ == serial && IsAlive();
    });
}

void Animator::Update() {
    if (controller_) Update(Time::DeltaTime());
}

void Animator::Update(float dt) {
    if (!controller_ || state_ < 0) return;
    // At most one such transition is taken per call, and it happens even when dt or the speed is
    // zero.
    if (int t = PickConditionTransition(); t >= 0) {
        const AnimatorTransition& tr = controller_->Transitions()[static_cast<size_t>(t)];
        ConsumeTriggers(tr);
        EnterState(tr.to, 0);
    }
    double remaining = static_cast<double>(dt) * speed_;
    // Each pass plays up to the next exit-time transition, takes it, and goes on in the new state, so a
    // long step neither skips a state nor fires events of a clip it has already left.
    for (int guard = 0; remaining > 0 && guard < 16; ++guard) {
        const float stateSpeed = controller_->States()[static_cast<size_t>(state_)].speed;
        // A state with no speed stays put until a condition or Play moves it; this also keeps the
        // division below from dividing by zero.
        if (stateSpeed <= 0) break;
        const double stateStep = remaining * stateSpeed;
        double until = 0;
        int exitT = NextExitTransition(until);
        const std::uint64_t serial = stateSerial_;
        // An exit that falls exactly at the end of the step is taken in this step.
        if (exitT < 0 || until > stateStep) {
            Advance(stateStep);
            break;
        }
        Advance(until);
        if (stateSerial_ != serial) break;  // an event handler changed the state
        // Converts clip time back to frame time. With 0.1 s left, a state speed of 2 and an exit
        // 0.05 away, 0.025 s is used and 0.075 s goes to the next state.
        remaining -= until / stateSpeed;
        const AnimatorTransition& tr = controller_->Transitions()[static_cast<size_t>(exitT)];
        ConsumeTriggers(tr);
        EnterState(tr.to, 0);
    }
}

}  // namespace engine
