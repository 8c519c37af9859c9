#include "framework/loadqueue/LoadQueue.h"

#include <memory>

#include "engine/scene/World.h"

namespace framework {

void LoadQueue::Post(Job job) { pending_.push_back(Item{frame_, std::move(job)}); }

void LoadQueue::BeginFrame(std::int64_t frame) {
    if (frame > frame_) frame_ = frame;
}

void LoadQueue::Deliver() {
    // Stamps only grow, so the due work is a prefix.
    size_t due = 0;
    while (due < pending_.size() && pending_[due].frame < frame_) ++due;
    if (due == 0 || delivering_) return;
    delivering_ = true;
    running_.clear();
    for (size_t i = 0; i < due; ++i) running_.push_back(std::move(pending_[i]));
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(due));
    for (Item& item : running_) item.job();
    running_.clear();
    delivering_ = false;
}

void LoadQueue::Tick() {
    BeginFrame(frame_ + 1);
    Deliver();
}

void LoadQueueSystem::OnPreUpdate() {
    // The world's counter starts at 0 and so does ours; +1 keeps work posted before the first
    // frame (at start-up) due in the first frame.
    if (world_) queue_.BeginFrame(world_->GetTime().frameCount + 1);
}

LoadQueue& InstallLoadQueue(engine::World& world) {
    if (auto* s = world.GetSystem<LoadQueueSystem>()) return s->Queue();
    return world.AddSystem(std::make_unique<LoadQueueSystem>())->Queue();
}

}  // namespace framework
