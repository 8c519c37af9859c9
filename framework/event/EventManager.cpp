/*
 * Keeps subscriptions in reusable slots, finds them through a per-event list of slot indices, and
 * runs their handlers either at once or from a queue drained in the pre-update. Both paths go
 * through Dispatch and then release the arguments, so a handler must copy whatever it needs later.
 * While dispatchDepth_ is above zero, Kill only marks a slot dead; when the outermost Dispatch
 * ends, Compact unlists it and frees it for reuse.
 */
#include "framework/event/EventManager.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace framework {

int NextEventId() {
    static std::atomic<int> next{0};
    return ++next;
}

EventManager::EventManager() {
    // Enough for a busy frame; growing past it is allowed but should stay rare.
    queue_.reserve(256);
    delivering_.reserve(256);
}

EventManager::~EventManager() {
    Shutdown();
}

// Takes a freed slot before growing the deque. The generation goes up with each use, so an id from
// the slot's previous subscription fails the check in Unsubscribe. The low half of the id is index
// + 1: slot 0 at generation 1 gives 0x100000001.
SubscriptionId EventManager::AddSlot(int eventId, EventHandler handler, const void* owner, const Key* key) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.eventId = eventId;
    s.handler = std::move(handler);
    s.owner = owner;
    s.keyed = key != nullptr;
    if (key) s.key = *key;
    s.alive = true;
    ++s.generation;
    byEvent_[eventId].push_back(index);
    return (static_cast<SubscriptionId>(s.generation) << 32) | (index + 1);
}

SubscriptionId EventManager::Subscribe(int eventId, EventHandler handler) {
    if (!handler) {
        engine::Log::Error("EventManager: Subscribe to event " + std::to_string(eventId) + " with an empty handler");
        return 0;
    }
    return AddSlot(eventId, std::move(handler), nullptr, nullptr);
}

SubscriptionId EventManager::SubscribeKeyed(int eventId, const void* owner, const Key& key, EventHandler handler) {
    if (!owner) {
        engine::Log::Error("EventManager: Subscribe to event " + std::to_string(eventId) + " with a null owner");
        return 0;
    }
    // Dead slots don't count as duplicates, so a handler unsubscribed during delivery can be
    // subscribed again before Compact has run.
    for (std::uint32_t idx : byEvent_[eventId]) {
        const Slot& s = slots_[idx];
        if (s.alive && s.keyed && s.owner == owner && s.key == key) {
            engine::Log::Error("EventManager: handler already subscribed to event " + std::to_string(eventId));
            return 0;
        }
    }
    return AddSlot(eventId, std::move(handler), owner, &key);
}

void EventManager::Kill(std::uint32_t index) {
    Slot& s = slots_[index];
    s.alive = false;
    if (dispatchDepth_ > 0) {
        // The handler may be running right now: keep it until delivery is over.
        deadSlots_.push_back(index);
        listsDirty_ = true;
        return;
    }
    // Outside delivery the index leaves the event's list before the slot is freed; otherwise the
    // slot's next subscription could be called for the old event.
    auto& list = byEvent_[s.eventId];
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
    s.handler = nullptr;
    freeSlots_.push_back(index);
}

bool EventManager::Unsubscribe(SubscriptionId id) {
    if (id == 0) return false;
    // Undoes the + 1 from AddSlot; a zero low half wraps to 0xffffffff and fails the range check.
    std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu) - 1;
    std::uint32_t generation = static_cast<std::uint32_t>(id >> 32);
    if (index >= slots_.size()) return false;
    Slot& s = slots_[index];
    if (!s.alive || s.generation != generation) return false;
    Kill(index);
    return true;
}

bool EventManager::UnsubscribeKeyed(int eventId, const void* owner, const Key& key) {
    auto it = byEvent_.find(eventId);
    if (it != byEvent_.end()) {
        for (std::uint32_t idx : it->second) {
            const Slot& s = slots_[idx];
            if (s.alive && s.keyed && s.owner == owner && s.key == key) {
                // Kill may erase from the list being walked, so the loop has to end right here.
                Kill(idx);
                return true;
            }
        }
    }
    engine::Log::Error("EventManager: Unsubscribe from event " + std::to_string(eventId) +
                       " of a handler that is not subscribed");
    return false;
}

// Finds only subscriptions made with an owner. The plain handler form stores null, so a null owner
// returns early instead of matching all of those.
int EventManager::UnsubscribeAll(const void* owner) {
    int n = 0;
    if (!owner) return 0;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].owner == owner) {
            Kill(i);
            ++n;
        }
    return n;
}

bool EventManager::Check(int eventId) const {
    return Count(eventId) > 0;
}

int EventManager::Count(int eventId) const {
    auto it = byEvent_.find(eventId);
    if (it == byEvent_.end()) return 0;
    int n = 0;
    for (std::uint32_t idx : it->second) n += slots_[idx].alive ? 1 : 0;
    return n;
}

void EventManager::Fire(void* sender, GameEventArgs* args) {
    if (!args) {
        engine::Log::Error("EventManager: Fire with null event arguments");
        return;
    }
    queue_.push_back({sender, args});
}

void EventManager::FireNow(void* sender, GameEventArgs* args) {
    if (!args) {
        engine::Log::Error("EventManager: FireNow with null event arguments");
        return;
    }
    Dispatch(sender, args);
    ReferencePool::Release(args);
}

void EventManager::Dispatch(void* sender, GameEventArgs* args) {
    const int id = args->Id();
    auto it = byEvent_.find(id);
    bool heard = false;
    ++dispatchDepth_;
    if (it != byEvent_.end()) {
        // The list may grow while we walk it; only those subscribed before this event hear it.
        std::vector<std::uint32_t>& list = it->second;
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The index is read from the list on each pass because a handler that subscribes can
            // reallocate it. The slot reference stays valid, since a deque keeps its elements in
            // place when it grows at the end.
            Slot& s = slots_[list[i]];
            if (!s.alive) continue;
            heard = true;
            s.handler(sender, *args);
        }
    }
    if (!heard && defaultHandler_) defaultHandler_(sender, *args);
    // With a FireNow inside a handler the depth goes 1, 2, 1, 0, and only the last step compacts,
    // so the outer loop's list does not shrink under it.
    if (--dispatchDepth_ == 0 && listsDirty_) Compact();
}

void EventManager::Compact() {
    listsDirty_ = false;
    for (std::uint32_t idx : deadSlots_) {
        Slot& s = slots_[idx];
        auto& list = byEvent_[s.eventId];
        list.erase(std::remove(list.begin(), list.end(), idx), list.end());
        s.handler = nullptr;
        freeSlots_.push_back(idx);
    }
    deadSlots_.clear();
}

void EventManager::OnPreUpdate() {
    // Stamped before delivery, so handlers run by this pass already read the current frame from
    // LastDeliveryFrame.
    if (world_) lastDeliveryFrame_ = world_->GetTime().frameCount;
    Update();
}

void EventManager::Update() {
    if (queue_.empty() || !delivering_.empty()) return;  // nothing queued, or called from a handler
    // Handlers that fire events append to the emptied queue_, so the vector being looped over does
    // not grow.
    std::swap(queue_, delivering_);
    for (const Queued& q : delivering_) {
        Dispatch(q.sender, q.args);
        ReferencePool::Release(q.args);
    }
    delivering_.clear();
}

void EventManager::Shutdown() {
    // Clearing the slots now would destroy the handler that is still running.
    if (dispatchDepth_ > 0) {
        engine::Log::Error("EventManager: Shutdown from inside an event handler is ignored");
        return;
    }
    for (const Queued& q : queue_) ReferencePool::Release(q.args);
    queue_.clear();
    byEvent_.clear();
    slots_.clear();
    freeSlots_.clear();
    deadSlots_.clear();
    defaultHandler_ = nullptr;
}

}  // namespace framework
