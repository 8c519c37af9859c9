/*
 * Runs coroutines frame by frame for their owning components. Start takes over a routine's frame
 * and runs it to its first wait; the awaiter then calls Suspend, which records on the current
 * entry what to wait for and which coroutine to resume. ResumeDue later checks those waits and
 * continues the routines that are due. Stopped or finished entries are only marked dead, and stay
 * in the list until a ResumeDue pass outside any running routine removes them.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
struct Current {
    RoutineScheduler* scheduler = nullptr;
    void* entry = nullptr;
};
// An awaiter is given only a coroutine handle, so this is how Suspend finds the entry the wait
// belongs to.
Current g_running;
}  // namespace

// The exception ends here. A routine awaiting this one is resumed as if it had finished normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

WaitAwaiter Wait(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    // The deadline is fixed when Wait is called, not when it is awaited: called at time 5 with 0.5
    // seconds, it is due from 5.5.
    w.until = Time::State().time + seconds;
    return {std::move(w)};
}
WaitAwaiter WaitRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::SecondsRealtime;
    w.until = Time::State().unscaledTime + seconds;
    return {std::move(w)};
}
WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }
WaitAwaiter EndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(predicate)}};
}

void routine_detail::Suspend(std::coroutine_handle<> leaf, RoutineWait wait) {
    auto* e = static_cast<RoutineScheduler::Entry*>(g_running.entry);
    if (!e) {
        Log::Error("a routine waited outside the routine scheduler");
        return;
    }
    // With nested routines the innermost one waits, so leaf may differ from top; resuming top
    // instead would continue a coroutine that is still awaiting another.
    e->leaf = leaf;
    e->wait = std::move(wait);
    e->suspendFrame = Time::State().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->top) e->top.destroy();
}

// Saving and restoring g_running lets a routine start another: the inner Run points it at the new
// entry, and the outer routine's next wait is again recorded on its own.
void RoutineScheduler::Run(Entry& e, std::coroutine_handle<> h) {
    Current saved = g_running;
    g_running = {this, &e};
    e.wait = {};
    ++depth_;
    h.resume();
    --depth_;
    g_running = saved;
    // The test is on top, not h: a nested routine that finishes passes control to its awaiter
    // within the same resume, so the entry ends only with the outermost one.
    if (e.top.done()) Kill(e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (e.top) {
        // A frame may not be destroyed while it runs; a routine stopping itself is destroyed
        // when control is back in the scheduler.
        if (g_running.entry == &e) return;
        e.top.destroy();
        e.top = {};
    }
}

// Returns 0 when nothing was started. A refused routine is destroyed without running any of its
// body, and one that finishes without waiting returns the id of an entry already dead.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (owner && !owner->IsActiveAndEnabled()) {
        Log::Error("StartRoutine on " + owner->Name() + ": the component is inactive");
        return 0;
    }
    std::unique_ptr<Entry> e;
    if (!spare_.empty()) {
        e = std::move(spare_.back());
        spare_.pop_back();
        *e = Entry{};
    } else {
        e = std::make_unique<Entry>();
    }
    e->id = nextId_++;
    e->owner = owner;
    e->top = routine.Release();
    e->leaf = e->top;
    Entry* raw = e.get();
    // The entry is listed before it runs so that the routine can be found by id or owner from
    // inside its own body. Entries are held by pointer, so raw stays valid if the vector grows.
    entries_.push_back(std::move(e));
    RoutineId id = raw->id;
    Run(*raw, raw->top);
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->dead) Kill(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->dead) Kill(*e);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->dead;
    return false;
}

size_t RoutineScheduler::ActiveCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    const auto& t = world_->GetTime();
    size_t n = entries_.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        bool due = false;
        switch (e.wait.kind) {
            case RoutineWait::Kind::EndOfFrame: due = endOfFrame; break;
            case RoutineWait::Kind::None:
            // A wait begun in frame 10 is due in frame 11 at the earliest, even for zero seconds.
            // End-of-frame waits have no such test and can resume in the frame they began.
            case RoutineWait::Kind::NextFrame: due = !endOfFrame && t.frameCount > e.suspendFrame; break;
            case RoutineWait::Kind::Seconds: due = !endOfFrame && t.frameCount > e.suspendFrame && t.time >= e.wait.until; break;
            case RoutineWait::Kind::SecondsRealtime:
                due = !endOfFrame && t.frameCount > e.suspendFrame && t.unscaledTime >= e.wait.until;
                break;
            case RoutineWait::Kind::Until:
                // The predicate is called only after the frame test passes; an empty one is due at
                // once then.
                due = !endOfFrame && t.frameCount > e.suspendFrame && (!e.wait.predicate || e.wait.predicate());
                break;
        }
        if (due) Run(e, e.leaf);
    }
    // Entries may be moved out only when no Run is active, since Run still uses its entry after
    // the resume. The stable partition keeps live routines in starting order, and dead entries go
    // to spare_ for Start to reuse.
    if (depth_ == 0) {
        for (auto& e : entries_)
            if (e->dead && e->top) {
                e->top.destroy();
                e->top = {};
            }
        auto it = std::stable_partition(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; });
        for (auto j = it; j != entries_.end(); ++j) spare_.push_back(std::move(*j));
        entries_.erase(it, entries_.end());
    }
}

// Component's routine operations live here, next to the scheduler they use.
RoutineId Component::StartRoutine(Routine routine) {
    // Without a game object or a scheduler in its world, the routine is dropped unrun and the id
    // is 0.
    auto* s = gameObject_ ? gameObject_->GetWorld()->GetSystem<RoutineScheduler>() : nullptr;
    return s ? s->Start(this, std::move(routine)) : 0;
}
void Component::StopRoutine(RoutineId id) {
    if (auto* s = gameObject_ ? gameObject_->GetWorld()->GetSystem<RoutineScheduler>() : nullptr) s->Stop(id);
}
void Component::StopAllRoutines() {
    if (auto* s = gameObject_ ? gameObject_->GetWorld()->GetSystem<RoutineScheduler>() : nullptr) s->StopAll(this);
}

}  // namespace engine
