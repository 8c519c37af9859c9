/*
 * Runs one state at a time for an owner object: Start picks the first state, Update ticks it,
 * ChangeState swaps it and Shutdown ends the machine for good. FsmBase holds what needs no owner
 * type (name, flags, clock, shared data); Fsm adds the typed owner and the states. Start and
 * ChangeState both go through Enter, which resets the clock before the new state's OnEnter runs.
 */
#pragma once
// Finite state machines of an owner. States are objects of distinct classes; the machine calls
// OnInit once per state when it is created, OnEnter/OnUpdate/OnLeave while it runs, OnDestroy when
// it is destroyed. A state changes the machine from inside its own hooks with ChangeState<T>(fsm).
#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "framework/base/UserData.h"

namespace framework {

template <class TOwner>
class Fsm;

// Common face of every machine, so the manager can update and destroy them without the owner type.
class FsmBase {
public:
    virtual ~FsmBase() = default;
    const std::string& Name() const { return name_; }
    bool IsRunning() const { return running_; }
    bool IsDestroyed() const { return destroyed_; }
    // Seconds since the current state was entered.
    float CurrentStateTime() const { return currentStateTime_; }
    virtual const char* CurrentStateName() const = 0;

    // Values the states share, by name.
    template <class T>
    void SetData(const std::string& name, T value) {
        // T is deduced unless spelled out, and the stored type is what GetData must ask for:
        // SetData("n", 3) stores an int, so GetData<float>("n") gives null.
        data_[name] = std::move(value);
    }
    // Null when missing or of another type.
    template <class T>
    T* GetData(const std::string& name) {
        auto it = data_.find(name);
        // The pointer form of any_cast returns null on a type mismatch instead of throwing. The
        // result points into the map, so it is good until the entry is removed or set again.
        return it == data_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    bool HasData(const std::string& name) const { return data_.count(name) != 0; }
    bool RemoveData(const std::string& name) { return data_.erase(name) != 0; }

    virtual void Update(float elapsed, float realElapsed) = 0;
    virtual void Shutdown() = 0;

protected:
    std::string name_;
    bool running_ = false;
    // Set at the start of Shutdown and not cleared again, so a finished machine cannot be
    // restarted.
    bool destroyed_ = false;
    float currentStateTime_ = 0;
    std::unordered_map<std::string, std::any> data_;
};

template <class TOwner>
class FsmState : public UserData {
public:
    using FsmT = Fsm<TOwner>;
    ~FsmState() override = default;

    virtual void OnInit(FsmT& fsm) {}
    virtual void OnEnter(FsmT& fsm) {}
    virtual void OnUpdate(FsmT& fsm, float elapsed, float realElapsed) {}
    virtual void OnLeave(FsmT& fsm, bool isShutdown) {}
    virtual void OnDestroy(FsmT& fsm) {}

protected:
    template <class TState>
    void ChangeState(FsmT& fsm) {
        // Drops the bool result; a state that must know whether the change happened calls the
        // machine's own ChangeState.
        fsm.template ChangeState<TState>();
    }
};

template <class TOwner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<TOwner>;

    Fsm(std::string name, TOwner* owner, std::vector<State*> states, std::vector<std::unique_ptr<State>> owned)
        : owner_(owner), states_(std::move(states)), owned_(std::move(owned)) {
        name_ = std::move(name);
        // current_ is still null here, so a ChangeState from OnInit is refused with an error.
        for (State* s : states_) s->OnInit(*this);
    }
    // Does nothing after an explicit Shutdown. Otherwise the hooks run here, so lent states must
    // outlive a machine that was not shut down before.
    ~Fsm() override { Shutdown(); }

    TOwner* Owner() const { return owner_; }
    State* CurrentState() const { return current_; }
    const char* CurrentStateName() const override { return current_ ? typeid(*current_).name() : ""; }
    const std::vector<State*>& States() const { return states_; }

    template <class TState>
    TState* GetState() const {
        // Compares exact classes, so a state derived from TState is no match.
        for (State* s : states_)
            if (typeid(*s) == typeid(TState)) return static_cast<TState*>(s);
        return nullptr;
    }
    template <class TState>
    bool HasState() const {
        return GetState<TState>() != nullptr;
    }
    template <class TState>
    bool IsInState() const {
        return current_ && typeid(*current_) == typeid(TState);
    }

    template <class TState>
    bool Start() {
        if (running_ || destroyed_) {
            engine::Log::Error("Fsm '" + name_ + "': Start while already running or destroyed");
            return false;
        }
        State* s = GetState<TState>();
        if (!s) {
            engine::Log::Error("Fsm '" + name_ + "': Start with state '" + typeid(TState).name() +
                               "' that it does not have");
            return false;
        }
        // Set before Enter so that OnEnter already sees a running machine.
        running_ = true;
        Enter(s);
        return true;
    }

    template <class TState>
    bool ChangeState() {
        // Also null after Shutdown and during its final OnLeave, so no state can be entered from
        // there.
        if (!current_) {
            engine::Log::Error("Fsm '" + name_ + "': ChangeState before Start");
            return false;
        }
        State* s = GetState<TState>();
        if (!s) {
            engine::Log::Error("Fsm '" + name_ + "': ChangeState to '" + typeid(TState).name() +
                               "' that it does not have");
            return false;
        }
        // The target was looked up first, so a failed change leaves the current state untouched.
        // Changing to the current state's own class leaves and enters it again.
        current_->OnLeave(*this, false);
        Enter(s);
        return true;
    }

    void Update(float elapsed, float realElapsed) override {
        if (!current_ || destroyed_) return;
        // Advanced before the hook: with elapsed 0.02, the first OnUpdate after entering reads
        // 0.02.
        currentStateTime_ += elapsed;
        current_->OnUpdate(*this, elapsed, realElapsed);
    }

    // Leaves the current state with isShutdown = true, then destroys every state.
    void Shutdown() override {
        if (destroyed_) return;
        // Set before any hook runs, so a Shutdown called from inside a hook returns at once.
        destroyed_ = true;
        if (current_) {
            State* s = current_;
            current_ = nullptr;
            s->OnLeave(*this, true);
        }
        running_ = false;
        for (State* s : states_) s->OnDestroy(*this);
        currentStateTime_ = 0;
    }

private:
    void Enter(State* s) {
        current_ = s;
        currentStateTime_ = 0;
        // Last step because OnEnter may itself call ChangeState; nothing after it overwrites the
        // newer state.
        s->OnEnter(*this);
    }

    TOwner* owner_;
    std::vector<State*> states_;
    // Empty when the states are lent by the caller; otherwise it holds the objects that states_
    // points to.
    std::vector<std::unique_ptr<State>> owned_;
    State* current_ = nullptr;
};

}  // namespace framework
