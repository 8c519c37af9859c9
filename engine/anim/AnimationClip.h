#pragma once
// Clips as the animation components see them: a length, a loop flag and events at times. Events are
// delivered by name to the components of the animated object that implement AnimationEventReceiver.
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class GameObject;
class Component;

// The optional argument an event carries (clips may set any of the three).
struct AnimationEventArg {
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

struct AnimationEvent {
    float time = 0;                 // seconds from the clip start (resolved from a normalised time on load)
    std::string functionName;
    AnimationEventArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time

    // {"name", "length", "loop", "events": [{"time" | "normalizedTime", "function", "string", "int", "float"}]}.
    // Returns false (and logs, naming source and field) on a malformed clip.
    static bool FromJson(const json::Value& v, const std::string& source, AnimationClip& out);
};

// Implemented by components that take animation events (the clip's function name arrives as method).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this receiver handled the method.
    virtual bool OnAnimationEvent(const std::string& method, const AnimationEventArg& arg) = 0;
};

// Delivers events to an object's receivers; remembers method names nobody handled so each is logged once.
class AnimationEventDispatcher {
public:
    void Dispatch(GameObject* go, const AnimationEvent& e, const char* ownerType);

private:
    std::vector<Component*> scratch_;
    int depth_ = 0;
    std::unordered_set<std::string> reportedMissing_;
};

// Calls fire(event) for every event of clip whose time lies in the played span [from, to) of state time
// in seconds (a looping clip repeats every length; a non-looping one includes its end once reached).
// At most maxLoops repetitions are walked, so a huge step cannot stall the frame. fire returns false
// to stop early (the state changed under it).
template <class Fn>
void ForEachEventCrossed(const AnimationClip& clip, double from, double to, Fn&& fire, int maxLoops = 64) {
    if (clip.events.empty() || to <= from || clip.length <= 0) return;
    const double len = clip.length;
    if (!clip.loop) {
        if (from >= len) return;
        const bool reachedEnd = to >= len;
        for (const auto& e : clip.events) {
            const double t = e.time;
            if (t >= from && (t < to || (reachedEnd && t <= len)))
                if (!fire(e)) return;
        }
        return;
    }
    double cycle = std::floor(from / len);
    for (int n = 0; n < maxLoops; ++n, cycle += 1) {
        const double base = cycle * len;
        if (base >= to) return;
        for (const auto& e : clip.events) {
            const double t = base + e.time;
            if (t >= to) break;
            if (t >= from)
                if (!fire(e)) return;
        }
    }
}

}  // namespace engine
