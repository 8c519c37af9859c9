#pragma once
// Base of every event argument. Each event class gets a process-wide unique id on first use;
// instances come from the reference pool and go back to it after delivery.
#include "framework/event/ReferencePool.h"

namespace framework {

class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

// Hands out 1, 2, 3, ... in order of first use.
int NextEventId();

template <class T>
int EventIdOf() {
    static const int id = NextEventId();
    return id;
}

// Convenience base: class StartGameEventArgs : public EventArgs<StartGameEventArgs> { ... };
template <class T>
class EventArgs : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<T>(); }
    int Id() const override { return EventIdOf<T>(); }
    void Clear() override {}
    // A fresh pooled instance; the event bus returns it to the pool after delivery.
    static T* Acquire() { return ReferencePool::Acquire<T>(); }
};

}  // namespace framework
