#pragma once
// Loads finish in a later frame than the one that asked, as the game expects of an asynchronous
// loader: work posted during frame N runs during frame N + 1's update (or later).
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

    void Post(Job job);
    // Start of a frame: work posted before this frame becomes due.
    void BeginFrame(std::int64_t frame);
    // Runs the due work in posting order. Work posted meanwhile waits for the next frame.
    void Deliver();
    // BeginFrame(next) + Deliver: one frame for code that has no world (tests, tools).
    void Tick();
    size_t PendingCount() const { return pending_.size(); }
    std::int64_t Frame() const { return frame_; }

private:
    struct Item {
        std::int64_t frame;
        Job job;
    };
    std::vector<Item> pending_;
    std::vector<Item> running_;
    std::int64_t frame_ = 0;
    bool delivering_ = false;
};

// Drives a LoadQueue from the world's frame: BeginFrame before the update, Deliver in it.
class LoadQueueSystem : public engine::System {
public:
    int Order() const override { return -100; }
    void OnAttach(engine::World& world) override { world_ = &world; }
    void OnPreUpdate() override;
    void OnUpdate() override { queue_.Deliver(); }
    LoadQueue& Queue() { return queue_; }

private:
    engine::World* world_ = nullptr;
    LoadQueue queue_;
};

// Adds the system once; later calls return the same queue.
LoadQueue& InstallLoadQueue(engine::World& world);

}  // namespace framework
