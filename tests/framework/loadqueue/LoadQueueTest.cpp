/*
 * Checks that posted work waits for a later frame and then runs in posting order, first with a
 * hand-driven frame counter and then inside a running world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/loadqueue/LoadQueue.h"

using framework::LoadQueue;

TEST(LoadQueue, WorkRunsInPostingOrderOneFrameLaterAndRepostsWait) {
    LoadQueue q;
    std::int64_t frame = 3;
    // The queue reads the counter through this pointer, so assigning to frame is enough to move
    // time on.
    q.SetFrameCounter(&frame);
    std::vector<std::string> log;
    q.Post([&] { log.push_back("a"); });
    q.Post([&] {
        log.push_back("b");
        q.Post([&] { log.push_back("c"); });  // posted while delivering: a later frame
    });
    q.Deliver();  // same frame: nothing yet
    EXPECT_TRUE(log.empty());
    frame = 4;
    q.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Still frame 4, the frame in which "c" was posted, so a second delivery must not run it.
    q.Deliver();
    EXPECT_EQ(log.size(), 2u);
    frame = 5;
    q.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(q.PendingCount(), 0u);
}

namespace {
// Posts from a fixed step, the earliest point of a frame.
class PostInFixedStep : public engine::Component {
    MAROVA_COMPONENT(PostInFixedStep)
public:
    LoadQueue* queue = nullptr;
    std::int64_t postedFrame = -1, ranFrame = -1;
    void FixedUpdate() override {
        // Posts once, so later fixed steps cannot overwrite postedFrame before the check.
        if (postedFrame >= 0) return;
        postedFrame = engine::Time::FrameCount();
        queue->Post([this] { ranFrame = engine::Time::FrameCount(); });
    }
};
}  // namespace

TEST(LoadQueue, WorkPostedInAFixedStepRunsInTheNextFrame) {
    engine::World world;
    auto* c = world.CreateGameObject("poster")->AddComponent<PostInFixedStep>();
    c->queue = &framework::InstallLoadQueue(world);
    // Installing again returns the queue already in the world.
    EXPECT_EQ(c->queue, &framework::InstallLoadQueue(world));
    // Up to four frames are allowed, so the test does not assume which one has the first fixed
    // step.
    for (int i = 0; i < 4 && c->ranFrame < 0; ++i) world.Frame(0.05f);
    ASSERT_GE(c->postedFrame, 0);
    EXPECT_EQ(c->ranFrame, c->postedFrame + 1);
}
