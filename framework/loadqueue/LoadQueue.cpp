/*
 * Stamps each posted job with its frame number and runs it once that frame is past. A job posted
 * in frame 5 is skipped by a Deliver in frame 5 and runs in frame 6 at the earliest.
 */
#include "framework/loadqueue/LoadQueue.h"

#include <memory>

#include "engine/scene/World.h"

namespace framework {

void LoadQueue::Post(Job job) {
    pending_.push_back(Item{Frame(), std::move(job)});
}

void LoadQueue::Deliver() {
    // A job that calls Deliver again gets no nested run, which would clear running_ while it is
    // being walked.
    if (delivering_) return;
    // Stamps only grow, so the due work is a prefix.
    const std::int64_t now = Frame();
    size_t due = 0;
    while (due < pending_.size() && pending_[due].frame < now) ++due;
    if (due == 0) return;
    delivering_ = true;
    running_.clear();
    for (size_t i = 0; i < due; ++i) running_.push_back(std::move(pending_[i]));
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(due));
    // Jobs run from running_, so a Post made inside one can grow pending_ freely.
    for (Item& item : running_) item.job();
    running_.clear();
    delivering_ = false;
}

void LoadQueue::Tick() {
    if (!counter_) ++frame_;
    Deliver();
}

void LoadQueueSystem::OnAttach(engine::World& world) {
    queue_.SetFrameCounter(&world.GetTime().frameCount);
}

LoadQueue& InstallLoadQueue(engine::World& world) {
    if (auto* s = world.GetSystem<LoadQueueSystem>()) return s->Queue();
    return world.AddSystem(std::make_unique<LoadQueueSystem>())->Queue();
}

}  // namespace framework
