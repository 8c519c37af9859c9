/*
 * Builds a shared, read-only animator controller from JSON, turning the names in the text into
 * indices into its own vectors. FromText parses the text and hands the result to FromJson, which
 * reads parameters, clips, states, the default state and transitions in that order, because each
 * step looks up names stored by the earlier ones. The Find methods serve both that lookup,
 * including the duplicate checks, and later callers. The first malformed entry abandons the whole
 * load with null, so a half-built controller never reaches the caller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Matches exact, case-sensitive spellings; on false, out is left as it was.
bool ParseParameterType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool") out = AnimatorParameterType::Bool;
    else if (s == "trigger") out = AnimatorParameterType::Trigger;
    else if (s == "int") out = AnimatorParameterType::Int;
    else if (s == "float") out = AnimatorParameterType::Float;
    else return false;
    return true;
}

// The short and long spellings of the boolean modes map to the same value, so "true" and "if" are
// interchangeable.
bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "true" || s == "if") out = AnimatorConditionMode::If;
    else if (s == "false" || s == "ifNot") out = AnimatorConditionMode::IfNot;
    else if (s == "greater") out = AnimatorConditionMode::Greater;
    else if (s == "less") out = AnimatorConditionMode::Less;
    else if (s == "equals") out = AnimatorConditionMode::Equals;
    else if (s == "notEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

}  // namespace

// A linear scan returning the position in states_, which is the number that transitions and
// defaultState_ store. States must therefore never be reordered once transitions have been read.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clip names are not checked for duplicates on load, so the first clip with a name wins.
int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(const std::string& text,
                                                                      const std::string& source) {
    json::Document doc;
    std::string err;
    if (!json::Parse(text, doc, &err)) {
        Log::Error(source + ": animator controller is not valid JSON: " + err);
        return nullptr;
    }
    return FromJson(doc, source);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json::Value& v, const std::string& source) {
    if (!v.IsObject()) {
        Log::Error(source + ": animator controller: expected an object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->source_ = source;
    // Logs with the source prefix and yields nullptr, so a caller can report and leave in one
    // return statement.
    auto fail = [&](const std::string& what) {
        Log::Error(source + ": animator controller: " + what);
        return nullptr;
    };

    if (const json::Value* params = json::Member(v, "parameters")) {
        if (!params->IsArray()) return fail("'parameters' must be an array");
        for (const auto& p : params->GetArray()) {
            AnimatorParameterDef def;
            def.name = json::GetString(p, "name");
            if (def.name.empty()) return fail("a parameter lacks its 'name'");
            std::string type = json::GetString(p, "type", "bool");
            if (!ParseParameterType(type, def.type))
                return fail("parameter '" + def.name + "': 'type' must be bool, trigger, int or float, not '" + type + "'");
            // Defaults are stored as floats whatever the type: true becomes 1, and a number is
            // taken as is. Another JSON type leaves the default at 0.
            if (const json::Value* d = json::Member(p, "default")) {
                if (d->IsBool()) def.defaultValue = d->GetBool() ? 1.0f : 0.0f;
                else if (d->IsNumber()) def.defaultValue = d->GetFloat();
            }
            // Checked before the push, otherwise the parameter would find itself.
            if (c->FindParameter(def.name) >= 0) return fail("parameter '" + def.name + "' is declared twice");
            c->parameters_.push_back(std::move(def));
        }
    }

    if (const json::Value* clips = json::Member(v, "clips")) {
        if (!clips->IsArray()) return fail("'clips' must be an array");
        for (const auto& cv : clips->GetArray()) {
            AnimationClip clip;
            if (!AnimationClip::FromJson(cv, source, clip)) return nullptr;
            if (clip.name.empty()) return fail("a clip lacks its 'name'");
            c->clips_.push_back(std::move(clip));
        }
    }

    const json::Value* states = json::Member(v, "states");
    // At least one state is required because defaultState_ starts at 0 and must index a real
    // entry.
    if (!states || !states->IsArray() || states->Empty()) return fail("'states' must be a non-empty array");
    for (const auto& sv : states->GetArray()) {
        AnimatorStateDef st;
        st.name = json::GetString(sv, "name");
        if (st.name.empty()) return fail("a state lacks its 'name'");
        if (c->FindState(st.name) >= 0) return fail("state '" + st.name + "' is declared twice");
        st.speed = json::GetFloat(sv, "speed", 1);
        if (const json::Value* bs = json::Member(sv, "behaviours")) {
            if (!bs->IsArray()) return fail("state '" + st.name + "': 'behaviours' must be an array of names");
            for (const auto& b : bs->GetArray()) {
                if (!b.IsString()) return fail("state '" + st.name + "': 'behaviours' must be an array of names");
                st.behaviours.emplace_back(b.GetString());
            }
        }
        // Without a "clip" key the state's own name is the clip name, so state "Walk" looks for
        // clip "Walk".
        std::string clipName = json::GetString(sv, "clip", st.name);
        st.clip = c->FindClip(clipName);
        if (st.clip < 0) {
            // A clip written inline with the state (or implied, one second long).
            AnimationClip clip;
            clip.name = clipName;
            if (!AnimationClip::FromJson(sv, source, clip)) return nullptr;
            // The name is set again because FromJson fills it from the object it reads, which here
            // is the state. A state "Run" with "clip": "dash" and no such clip thus adds one
            // called "dash", and a later state asking for "dash" shares it through FindClip.
            clip.name = clipName;
            c->clips_.push_back(std::move(clip));
            st.clip = static_cast<int>(c->clips_.size()) - 1;
        }
        c->states_.push_back(std::move(st));
    }

    std::string def = json::GetString(v, "defaultState");
    // An absent or empty name keeps index 0, the first state.
    if (!def.empty()) {
        c->defaultState_ = c->FindState(def);
        if (c->defaultState_ < 0) return fail("'defaultState' names no state: '" + def + "'");
    }

    if (const json::Value* trs = json::Member(v, "transitions")) {
        if (!trs->IsArray()) return fail("'transitions' must be an array");
        for (const auto& tv : trs->GetArray()) {
            AnimatorTransition t;
            std::string from = json::GetString(tv, "from", "Any");
            std::string to = json::GetString(tv, "to");
            // A missing "from" counts as "Any" and leaves t.from at -1, which marks an any-state
            // transition below.
            if (from != "Any" && from != "AnyState") {
                t.from = c->FindState(from);
                if (t.from < 0) return fail("a transition's 'from' names no state: '" + from + "'");
            }
            t.to = c->FindState(to);
            if (t.to < 0) return fail("a transition's 'to' names no state: '" + to + "'");
            t.hasExitTime = json::GetBool(tv, "hasExitTime", false);
            t.exitTime = json::GetFloat(tv, "exitTime", 1);
            t.duration = json::GetFloat(tv, "duration", 0);
            t.canTransitionToSelf = json::GetBool(tv, "canTransitionToSelf", false);
            if (const json::Value* conds = json::Member(tv, "conditions")) {
                if (!conds->IsArray()) return fail("transition " + from + " -> " + to + ": 'conditions' must be an array");
                for (const auto& cv : conds->GetArray()) {
                    AnimatorCondition cond;
                    std::string param = json::GetString(cv, "param");
                    // Conditions keep the parameter's index, so parameters_ has to be complete and
                    // keep its order from here on.
                    cond.parameter = c->FindParameter(param);
                    if (cond.parameter < 0)
                        return fail("transition " + from + " -> " + to + ": condition names no parameter: '" + param + "'");
                    std::string mode = json::GetString(cv, "mode", "true");
                    if (!ParseMode(mode, cond.mode))
                        return fail("transition " + from + " -> " + to + ": unknown condition mode '" + mode + "'");
                    cond.threshold = json::GetFloat(cv, "threshold", 0);
                    t.conditions.push_back(cond);
                }
            }
            // A transition needs something to decide when it fires: a condition, an exit time or
            // both.
            if (t.conditions.empty() && !t.hasExitTime)
                return fail("transition " + from + " -> " + to + " has neither conditions nor an exit time");
            // The index is taken before the push, so it equals the slot the transition lands in.
            const int index = static_cast<int>(c->transitions_.size());
            c->transitions_.push_back(std::move(t));
            // Each transition is stored once and listed by index in one place, either anyState_ or
            // its source state. With transitions Idle->Walk, Any->Hit, Idle->Run, Idle lists 0 and
            // 2 and anyState_ lists 1, so authored order survives in both. The code reads back()
            // because t has been moved from.
            if (c->transitions_.back().from < 0) c->anyState_.push_back(index);
            else c->states_[static_cast<size_t>(c->transitions_.back().from)].transitions.push_back(index);
        }
    }
    return c;
}

}  // namespace engine
