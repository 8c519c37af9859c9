/*
 * Loads clips from JSON and hands their events to the components of an object. FromJson resolves
 * event times to seconds and sorts them, which ForEachEventCrossed relies on to leave a loop
 * early. Dispatch is then called by Animation and Animator for each event their step crosses.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Absent name, length and loop keep the values already in out, so a caller can preset them. On
// failure out may be partly filled and should be dropped.
bool AnimationClip::FromJson(const json::Value& v, const std::string& source, AnimationClip& out) {
    if (!v.IsObject()) {
        Log::Error(source + ": clip: expected an object");
        return false;
    }
    out.name = json::GetString(v, "name", out.name);
    out.length = json::GetFloat(v, "length", out.length);
    out.loop = json::GetBool(v, "loop", out.loop);
    // Written as a negation so that NaN is refused as well as zero and negatives.
    if (!(out.length > 0)) {
        Log::Error(source + ": clip '" + out.name + "': field 'length' must be a positive number of seconds");
        out.length = 1;
        return false;
    }
    out.events.clear();
    if (const json::Value* events = json::Member(v, "events")) {
        if (!events->IsArray()) {
            Log::Error(source + ": clip '" + out.name + "': field 'events' must be an array");
            return false;
        }
        for (const auto& ev : events->GetArray()) {
            AnimationEvent e;
            e.functionName = json::GetString(ev, "function", json::GetString(ev, "method"));
            if (e.functionName.empty()) {
                Log::Error(source + ": clip '" + out.name + "': an event lacks its 'function' name");
                return false;
            }
            // A normalised time wins over a plain one: 0.5 in a 2 s clip becomes 1 s.
            if (json::Member(ev, "normalizedTime"))
                e.time = json::GetFloat(ev, "normalizedTime", 0) * out.length;
            else
                e.time = json::GetFloat(ev, "time", 0);
            // An event placed outside the clip moves to its nearest end, so 3 s in a 2 s clip
            // becomes 2 s.
            e.time = std::clamp(e.time, 0.0f, out.length);
            e.arg.stringParameter = json::GetString(ev, "string");
            e.arg.intParameter = json::GetInt(ev, "int", 0);
            e.arg.floatParameter = json::GetFloat(ev, "float", 0);
            out.events.push_back(std::move(e));
        }
        // Stable, so events at the same time fire in the order they are written.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

void AnimationEventDispatcher::Dispatch(GameObject* go, const AnimationEvent& e, const char* ownerType) {
    if (!go) return;
    // Receivers may add or remove components while handling, so walk a copy; a handler that makes the
    // animation fire again (an Update from inside an event) gets a list of its own.
    std::vector<Component*> nested;
    std::vector<Component*>& list = depth_ == 0 ? scratch_ : nested;
    list.clear();
    for (auto& c : go->Components())
        if (c && !c->IsDestroyPending()) list.push_back(c.get());
    ++depth_;
    bool handled = false;
    for (size_t i = 0; i < list.size(); ++i) {
        // An earlier receiver may have destroyed this one, hence the second check for life. The
        // call stands before the || so that every receiver still gets the event after one has
        // handled it.
        Component* c = list[i];
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && c->IsAlive())
            handled = r->OnAnimationEvent(e.functionName, e.arg) || handled;
    }
    --depth_;
    if (!handled && reportedMissing_.insert(e.functionName).second)
        Log::Error(std::string(ownerType) + " on '" + go->Name() + "': animation event '" + e.functionName +
                   "' has no receiver (no component handles that method)");
}

}  // namespace engine
