/*
 * Declares the system that resumes suspended routines at two points of a frame: OnUpdate calls
 * ResumeDue with false, OnEndOfFrame with true. Start returns an id that Stop and IsRunning
 * accept, while StopAll selects by owner.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class RoutineScheduler : public System {
public:
    ~RoutineScheduler() override;
    int Order() const override { return 900; }  // after entity, form, FSM and procedure updates
    void OnAttach(World& world) override { world_ = &world; }
    void OnUpdate() override { ResumeDue(false); }
    void OnEndOfFrame() override { ResumeDue(true); }

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    size_t ActiveCount() const;
    bool IsRunning(RoutineId id) const;

private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr;
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        RoutineWait wait;
        std::int64_t suspendFrame = 0;
        bool dead = false;
    };
    friend void routine_detail::Suspend(std::coroutine_handle<>, RoutineWait);
    void Run(Entry& e, std::coroutine_handle<> h);
    void Kill(Entry& e);
    void ResumeDue(bool endOfFrame);
    World* world_ = nullptr;
    // Held through unique_ptr, so an Entry& passed to Run or Kill keeps its address when the
    // vector reallocates.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    // Starts at 1, so the first id differs from the 0 of a default Entry.
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
