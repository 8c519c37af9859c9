/*
 * Keeps machines in creation order, finds them by key with a linear scan, ticks them each frame
 * and frees them. Destruction takes two steps: Shutdown marks a machine as destroyed, and Sweep
 * erases the marked entries, which waits while OnUpdate is walking the list.
 */
#include "framework/fsm/FsmManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace framework {

FsmManager::~FsmManager() {
    Shutdown();
}

bool FsmManager::Check(const std::string& key, const std::string& name, bool noStates) const {
    if (Find(key)) {
        engine::Log::Error("FsmManager: an FSM named '" + name + "' already exists for this owner type");
        return false;
    }
    if (noStates) {
        engine::Log::Error("FsmManager: FSM '" + name + "' needs at least one state");
        return false;
    }
    return true;
}

// Skips machines that are shut down but not yet swept, so their names can be reused at once.
FsmBase* FsmManager::Find(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.fsm && !e.fsm->IsDestroyed() && e.key == key) return e.fsm.get();
    return nullptr;
}

bool FsmManager::Destroy(const std::string& key) {
    FsmBase* f = Find(key);
    return f ? DestroyFsm(f) : false;
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    for (Entry& e : entries_) {
        // The pointer is matched against the entries before it is dereferenced, so a null or
        // unknown machine just gives false.
        if (e.fsm.get() != fsm || fsm->IsDestroyed()) continue;
        fsm->Shutdown();
        // A machine destroyed from inside an update is freed once the update is over.
        if (updating_)
            needsSweep_ = true;
        else
            Sweep();
        return true;
    }
    return false;
}

void FsmManager::Sweep() {
    needsSweep_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.fsm->IsDestroyed(); }),
        entries_.end());
}

int FsmManager::Count() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.fsm->IsDestroyed() ? 0 : 1;
    return n;
}

void FsmManager::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    updating_ = true;
    // Machines created during this pass wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched by index on each pass because a state may create machines and make entries_
        // reallocate; the machine itself does not move.
        FsmBase* f = entries_[i].fsm.get();
        if (!f->IsDestroyed()) f->Update(dt, realDt);
    }
    updating_ = false;
    if (needsSweep_) Sweep();
}

void FsmManager::Shutdown() {
    // Latest first, so machines made by others' states go before them.
    for (size_t i = entries_.size(); i-- > 0;) entries_[i].fsm->Shutdown();
    entries_.clear();
}

}  // namespace framework
