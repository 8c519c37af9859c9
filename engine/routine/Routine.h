#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.3f); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waits resume after the components' Update of a later
// frame (seconds of scaled time, the next frame, or a condition) or at the end of a frame. A routine
// may co_await another Routine, which runs as part of it. Stopping a routine (or disabling or
// destroying its owner) destroys its frame and every routine it awaits.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a nested routine: runs it now, resumes the awaiting routine when it finishes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until } kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
};

namespace routine_detail {
// The routine being resumed; awaitables record their wait on it.
void Suspend(std::coroutine_handle<> leaf, RoutineWait wait);
}

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { routine_detail::Suspend(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time.
WaitAwaiter Wait(float seconds);
// Seconds of unscaled time.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace engine
