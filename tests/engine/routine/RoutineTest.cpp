/*
 * Runs coroutines on a component and checks at which point of a frame each kind of wait lets them
 * go on. The routines record their progress in a log or a counter, while the tests advance the
 * world by whole frames or by its single phases. A routine runs inside StartRoutine up to its
 * first wait, and after that the world's frames resume it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
class Runner : public Component {
    MAROVA_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    bool flag = false;
    Routine Inner() {
        log.push_back("inner.begin");
        co_await Wait(0.1f);
        log.push_back("inner.end");
    }
    // Passes through each kind of wait in turn, with a log entry after each, so the last entry
    // tells which wait it is held at.
    Routine Outer() {
        log.push_back("outer.begin");
        co_await Inner();
        log.push_back("outer.after-inner");
        co_await NextFrame();
        log.push_back("outer.next");
        co_await WaitUntil([this] { return flag; });
        log.push_back("outer.flag");
        co_await EndOfFrame();
        log.push_back("outer.eof");
    }
    // Never ends by itself. It writes through the caller's pointer, so the counter must outlive
    // the routine.
    Routine Ticker(int* count) {
        while (true) {
            ++*count;
            co_await Wait(0.3f);
        }
    }
};
}  // namespace

TEST(Routines, WaitsNestedRoutinesAndConditions) {
    World world;
    auto* r = world.CreateGameObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer.begin", "inner.begin"}));  // runs at once to the first wait
    for (int i = 0; i < 6; ++i) world.Frame(0.02f);                               // past 0.1 s
    // Four entries also show that NextFrame holds: "outer.next" comes with the following frame.
    ASSERT_EQ(r->log.size(), 4u);  // after-inner ran in the same resume as inner.end
    EXPECT_EQ(r->log[2], "inner.end");
    EXPECT_EQ(r->log[3], "outer.after-inner");
    world.Frame(0.02f);
    EXPECT_EQ(r->log.back(), "outer.next");
    // Two frames with the flag unset: the condition must keep the routine waiting however often it
    // is tested.
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(r->log.back(), "outer.next");
    r->flag = true;
    // The frame is run phase by phase to look inside it: the condition is met by the end of the
    // update, but EndOfFrame resumes only later.
    world.BeginFrame(0.02f);
    world.RunFixedSteps();
    world.RunUpdate();
    EXPECT_EQ(r->log.back(), "outer.flag");
    world.RunLateUpdate();
    world.EndFrame();
    EXPECT_EQ(r->log.back(), "outer.eof");
    EXPECT_EQ(world.GetSystem<RoutineScheduler>()->ActiveCount(), 0u);
}

TEST(Routines, ScaledTimeAndStopOnDisableOrDestroy) {
    World world;
    GameObject* go = world.CreateGameObject("r");
    auto* r = go->AddComponent<Runner>();
    int count = 0;
    r->StartRoutine(r->Ticker(&count));
    EXPECT_EQ(count, 1);
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);  // 1 s: ticks at 0, 0.3, 0.6, 0.9
    EXPECT_EQ(count, 4);
    // Wait counts scaled time. The 48 frames last 0.8 s but count as 0.4 s, which takes the
    // routine from 1.0 to 1.4 s.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 48; ++i) world.Frame(1 / 60.0f);  // 0.4 s of scaled time: one tick at 1.2 s
    EXPECT_EQ(count, 5);
    go->SetActive(false);
    // Two seconds at half speed are 1 s of scaled time, enough for three more ticks if the routine
    // were still alive.
    for (int i = 0; i < 120; ++i) world.Frame(1 / 60.0f);
    EXPECT_EQ(count, 5);
    go->SetActive(true);
    // The id can still be asked about after the component is gone, when r must no longer be used.
    auto id = r->StartRoutine(r->Ticker(&count));
    EXPECT_TRUE(world.GetSystem<RoutineScheduler>()->IsRunning(id));
    world.Destroy(go);
    // Destroy takes effect at the end of a frame, so one has to run first.
    world.Frame(1 / 60.0f);
    EXPECT_FALSE(world.GetSystem<RoutineScheduler>()->IsRunning(id));
}
