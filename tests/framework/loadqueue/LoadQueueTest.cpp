#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/loadqueue/LoadQueue.h"

using framework::LoadQueue;

TEST(LoadQueue, WorkRunsInPostingOrderOneFrameLaterAndRepostsWait) {
    LoadQueue q;
    std::vector<std::string> log;
    q.BeginFrame(3);
    q.Post([&] { log.push_back("a"); });
    q.Post([&] {
        log.push_back("b");
        q.Post([&] { log.push_back("c"); });  // posted while delivering: the frame after
    });
    q.Deliver();  // same frame: nothing yet
    EXPECT_TRUE(log.empty());
    q.BeginFrame(4);
    q.Deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    q.Deliver();
    EXPECT_EQ(log.size(), 2u);
    q.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(q.PendingCount(), 0u);
}
