#pragma once
// The event bus. Fire queues an event for delivery in the event module's pre-update of a later
// frame (events fired during delivery wait for the next frame); FireNow delivers before returning.
// After delivery the arguments go back to the reference pool. Handlers may fire, subscribe and
// unsubscribe (themselves or others) while an event is being delivered: a handler removed during
// delivery is not called again, one added during delivery first hears the next event.
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "framework/event/GameEventArgs.h"

namespace engine {
class World;
}

namespace framework {

using EventHandler = std::function<void(void* sender, const GameEventArgs& e)>;
// Names one subscription; 0 is never handed out.
using SubscriptionId = std::uint64_t;

class EventManager : public engine::System {
public:
    EventManager();
    ~EventManager() override;

    int Order() const override { return -1000; }  // queued events reach everyone before the frame's updates
    void OnAttach(engine::World& world) override { world_ = &world; }
    void OnPreUpdate() override;
    // Frame count of the last pre-update delivery pass (-1 before the first); the resource loader
    // uses it to tell requests made before this frame's delivery from those made during it.
    std::int64_t LastDeliveryFrame() const { return lastDeliveryFrame_; }

    SubscriptionId Subscribe(int eventId, EventHandler handler);
    bool Unsubscribe(SubscriptionId id);

    // Member-function handlers, removable by the same (owner, function) pair. The owner may be of
    // a class derived from the one declaring the function.
    template <class TOwner, class T>
    SubscriptionId Subscribe(int eventId, TOwner* owner, void (T::*fn)(void*, const GameEventArgs&)) {
        static_assert(std::is_base_of_v<T, TOwner>);
        T* self = owner;
        return SubscribeKeyed(eventId, self, KeyOf(fn),
                              [self, fn](void* s, const GameEventArgs& e) { (self->*fn)(s, e); });
    }
    template <class TOwner, class T>
    bool Unsubscribe(int eventId, TOwner* owner, void (T::*fn)(void*, const GameEventArgs&)) {
        static_assert(std::is_base_of_v<T, TOwner>);
        return UnsubscribeKeyed(eventId, static_cast<T*>(owner), KeyOf(fn));
    }
    // Typed form: the event id comes from the argument type, the handler receives it cast.
    template <class TOwner, class T, class TArgs>
    SubscriptionId Subscribe(TOwner* owner, void (T::*fn)(void*, const TArgs&)) {
        static_assert(std::is_base_of_v<T, TOwner>);
        static_assert(!std::is_same_v<TArgs, GameEventArgs>, "untyped handlers name their event id");
        T* self = owner;
        return SubscribeKeyed(EventIdOf<TArgs>(), self, KeyOf(fn), [self, fn](void* s, const GameEventArgs& e) {
            (self->*fn)(s, static_cast<const TArgs&>(e));
        });
    }
    template <class TOwner, class T, class TArgs>
    bool Unsubscribe(TOwner* owner, void (T::*fn)(void*, const TArgs&)) {
        static_assert(std::is_base_of_v<T, TOwner>);
        static_assert(!std::is_same_v<TArgs, GameEventArgs>, "untyped handlers name their event id");
        return UnsubscribeKeyed(EventIdOf<TArgs>(), static_cast<T*>(owner), KeyOf(fn));
    }
    // Removes every subscription made with this owner (a component going away).
    int UnsubscribeAll(const void* owner);

    bool Check(int eventId) const;  // any subscriber?
    int Count(int eventId) const;
    int QueuedCount() const { return static_cast<int>(queue_.size()); }

    // Takes ownership of args (returned to the reference pool after delivery). Null is an error.
    void Fire(void* sender, GameEventArgs* args);
    void FireNow(void* sender, GameEventArgs* args);
    // Called for events that nobody listens to.
    void SetDefaultHandler(EventHandler handler) { defaultHandler_ = std::move(handler); }

    // Delivers what was queued before this call; events fired meanwhile stay for the next one.
    void Update();
    // Drops the queued events (returned to the pool) and every subscription.
    void Shutdown();

private:
    using Key = std::array<unsigned char, 16>;
    struct Slot {
        int eventId = 0;
        EventHandler handler;
        const void* owner = nullptr;
        Key key{};
        bool keyed = false;
        bool alive = false;
        std::uint32_t generation = 0;
    };
    struct Queued {
        void* sender;
        GameEventArgs* args;
    };
    template <class F>
    static Key KeyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &fn, sizeof(F));
        return k;
    }
    SubscriptionId SubscribeKeyed(int eventId, const void* owner, const Key& key, EventHandler handler);
    bool UnsubscribeKeyed(int eventId, const void* owner, const Key& key);
    SubscriptionId AddSlot(int eventId, EventHandler handler, const void* owner, const Key* key);
    void Kill(std::uint32_t index);
    void Dispatch(void* sender, GameEventArgs* args);
    void Compact();

    std::deque<Slot> slots_;  // stable addresses: a handler stays alive while it runs
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> deadSlots_;  // killed during delivery, recycled afterwards
    std::unordered_map<int, std::vector<std::uint32_t>> byEvent_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;
    EventHandler defaultHandler_;
    engine::World* world_ = nullptr;
    std::int64_t lastDeliveryFrame_ = -1;
    int dispatchDepth_ = 0;
    bool listsDirty_ = false;
};

}  // namespace framework
