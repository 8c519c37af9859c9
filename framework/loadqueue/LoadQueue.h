#pragma once
// Loads finish in a later frame than the one that asked, as the game expects of an asynchronous
// loader: work posted at any point of frame N (fixed step, update, late update...) runs during
// the update of frame N + 1 or later.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace framework {

class LoadQueue {
public:
    using Job = std::function<void()>;

    // Frames are counted by the given counter (the world's frame count), or by Tick() without one.
    void SetFrameCounter(const std::int64_t* counter) { counter_ = counter; }

    void Post(Job job);
    // Runs, in posting order, the work posted before the current frame. Work posted meanwhile
    // waits for a later frame.
    void Deliver();
    // Without a counter: the next frame begins, then Deliver (tests, tools).
    void Tick();
    size_t PendingCount() const { return pending_.size(); }
    std::int64_t Frame() const { return counter_ ? *counter_ : frame_; }

private:
    struct Item {
        std::int64_t frame;
        Job job;
    };
    std::vector<Item> pending_;
    std::vector<Item> running_;
    const std::int64_t* counter_ = nullptr;
    std::int64_t frame_ = 0;
    bool delivering_ = false;
};

// Delivers a LoadQueue's work in the world's update.
class LoadQueueSystem : public engine::System {
public:
    int Order() const override { return -100; }
    void OnAttach(engine::World& world) override;
    void OnUpdate() override { queue_.Deliver(); }
    LoadQueue& Queue() { return queue_; }

private:
    LoadQueue queue_;
};

// Adds the system once; later calls return the same queue.
LoadQueue& InstallLoadQueue(engine::World& world);

}  // namespace framework
