/*
 * Drives state machines and procedures through a real world and judges them by the text their
 * callbacks append to a log. The manager is a world system, so world.Frame is what makes the
 * current state update. A leave logged with an exclamation mark means the machine was being shut
 * down, while a plain one means a change to another state. The expected logs fix both which
 * callbacks run and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/fsm/FsmManager.h"
#include "framework/procedure/ProcedureManager.h"

namespace {

using framework::Fsm;
using framework::FsmState;

struct Owner {
    std::vector<std::string> log;
    // With 2, Idle asks for the change during its second update, so two "Idle.Update" lines
    // precede "Idle.Leave".
    int stepsBeforeChange = 2;
};

struct Walk;
// Logs each callback it receives. Walk overrides neither OnInit nor OnDestroy, which is why the
// expected log has no such lines for it although the machine holds both states.
struct Idle : FsmState<Owner> {
    int updates = 0;
    void OnInit(Fsm<Owner>& f) override { f.Owner()->log.push_back("Idle.Init"); }
    void OnEnter(Fsm<Owner>& f) override { f.Owner()->log.push_back("Idle.Enter"); }
    void OnUpdate(Fsm<Owner>& f, float, float) override;
    void OnLeave(Fsm<Owner>& f, bool shut) override { f.Owner()->log.push_back(shut ? "Idle.Leave!" : "Idle.Leave"); }
    void OnDestroy(Fsm<Owner>& f) override { f.Owner()->log.push_back("Idle.Destroy"); }
};
struct Walk : FsmState<Owner> {
    void OnEnter(Fsm<Owner>& f) override { f.Owner()->log.push_back("Walk.Enter"); }
    void OnUpdate(Fsm<Owner>& f, float, float) override { f.Owner()->log.push_back("Walk.Update"); }
    void OnLeave(Fsm<Owner>& f, bool shut) override { f.Owner()->log.push_back(shut ? "Walk.Leave!" : "Walk.Leave"); }
};
// Defined after Walk so that the target state is a complete type where ChangeState is used.
void Idle::OnUpdate(Fsm<Owner>& f, float, float) {
    f.Owner()->log.push_back("Idle.Update");
    if (++updates == f.Owner()->stepsBeforeChange) ChangeState<Walk>(f);
}

struct FsmFixture : ::testing::Test {
    Owner owner;  // outlives the world, whose FSMs still talk to it when torn down
    engine::World world;
    framework::FsmManager* fsms = world.AddSystem(std::make_unique<framework::FsmManager>());
};

TEST_F(FsmFixture, StatesRunInitEnterUpdateLeaveAndChangeFromInsideUpdate) {
    auto* fsm = fsms->CreateFsm<Owner, Idle, Walk>("Hero", &owner);
    ASSERT_NE(fsm, nullptr);
    EXPECT_TRUE(fsms->HasFsm<Owner>("Hero"));
    // The extra parentheses stop the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((fsms->CreateFsm<Owner, Idle>("Hero", &owner)), nullptr);  // name taken
    EXPECT_TRUE(fsm->Start<Idle>());
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_TRUE(fsm->IsInState<Walk>());
    // The first two frames update Idle and the second also enters Walk. Walk.Update appears once
    // in the log, so the state entered in frame two gets its first update here, not in the frame
    // of the change.
    world.Frame(0.1f);
    EXPECT_TRUE(fsms->DestroyFsm<Owner>("Hero"));
    EXPECT_FALSE(fsms->HasFsm<Owner>("Hero"));
    EXPECT_EQ(owner.log,
              (std::vector<std::string>{"Idle.Init", "Idle.Enter", "Idle.Update", "Idle.Update", "Idle.Leave",
                                        "Walk.Enter", "Walk.Update", "Walk.Leave!", "Idle.Destroy"}));
}

TEST_F(FsmFixture, LentStatesStayWithTheCallerAndMissingStatesAreRefused) {
    Idle idle;
    // Raw pointers lend the states, whereas the unique_ptr list used further down hands them over.
    // A lent state must outlive the machine, so this one is destroyed before idle goes out of
    // scope; the world, a fixture member, lives longer than both.
    auto* fsm = fsms->CreateFsm<Owner>("Lent", &owner, std::vector<FsmState<Owner>*>{&idle});
    ASSERT_NE(fsm, nullptr);
    EXPECT_FALSE(fsm->Start<Walk>());
    EXPECT_TRUE(fsm->Start<Idle>());
    // A refused change must leave the running state untouched, so the current state is compared by
    // address afterwards.
    EXPECT_FALSE(fsm->ChangeState<Walk>());
    EXPECT_EQ(fsm->CurrentState(), &idle);
    fsm->SetData<int>("Target", 7);
    ASSERT_NE(fsm->GetData<int>("Target"), nullptr);
    EXPECT_EQ(*fsm->GetData<int>("Target"), 7);
    // Stored data is bound to its type: asking for a float where an int was stored gives null, not
    // a converted 7.
    EXPECT_EQ(fsm->GetData<float>("Target"), nullptr);
    EXPECT_TRUE(fsm->RemoveData("Target"));
    fsms->DestroyFsm(fsm);
    EXPECT_EQ(fsms->Count(), 0);
}

struct Finish : FsmState<Owner> {
    framework::FsmManager* fsms = nullptr;
    void OnUpdate(Fsm<Owner>& f, float, float) override {
        f.Owner()->log.push_back("Finish.Update");
        fsms->DestroyFsm(&f);  // a guide that ends removes its own machine
        // The machine is still read after its own destruction was requested, so its memory has to
        // last until this update returns. OnLeave runs inside DestroyFsm, which is why
        // "Finish.Leave!" is logged between "Finish.Update" and "destroyed".
        f.Owner()->log.push_back(f.IsDestroyed() ? "destroyed" : "alive");
    }
    void OnLeave(Fsm<Owner>& f, bool shut) override {
        f.Owner()->log.push_back(shut ? "Finish.Leave!" : "Finish.Leave");
    }
};

TEST_F(FsmFixture, AStateMayDestroyItsOwnMachineFromItsUpdate) {
    auto finish = std::make_unique<Finish>();
    // Set before the state is moved into the list, because the machine owns it afterwards and
    // finish is null.
    finish->fsms = fsms;
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    states.push_back(std::move(finish));
    auto* fsm = fsms->CreateFsm<Owner>("guide", &owner, std::move(states));
    fsm->Start<Finish>();
    world.Frame(0.1f);
    // A second frame shows that the destroyed machine gets no further update: the log holds a
    // single "Finish.Update".
    world.Frame(0.1f);
    EXPECT_FALSE(fsms->HasFsm<Owner>("guide"));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"Finish.Update", "Finish.Leave!", "destroyed"}));
    EXPECT_NE((fsms->CreateFsm<Owner, Idle>("guide", &owner)), nullptr);  // the name is free again
}

// Procedures

struct Log {
    std::vector<std::string> lines;
};
// Shared by the procedure tests, because these callbacks log to a global instead of going through
// an owner. Each test clears it first, or lines from the previous one would remain.
Log gProcLog;
struct ProcMain;
struct ProcLaunch : framework::ProcedureBase {
    void OnEnter(framework::ProcedureOwner&) override { gProcLog.lines.push_back("Launch.Enter"); }
    // Changes on the first update, so a single frame is enough to get from launch to main.
    void OnUpdate(framework::ProcedureOwner& f, float, float) override { ChangeState<ProcMain>(f); }
    void OnLeave(framework::ProcedureOwner&, bool shut) override {
        gProcLog.lines.push_back(shut ? "Launch.Leave!" : "Launch.Leave");
    }
};
struct ProcMain : framework::ProcedureBase {
    void OnEnter(framework::ProcedureOwner&) override { gProcLog.lines.push_back("Main.Enter"); }
    void OnLeave(framework::ProcedureOwner&, bool shut) override {
        gProcLog.lines.push_back(shut ? "Main.Leave!" : "Main.Leave");
    }
};

TEST(ProcedureTest, RunsOnTheFsmManagerAndShutdownLeavesTheCurrentProcedure) {
    gProcLog.lines.clear();
    engine::World world;
    auto* fsms = world.AddSystem(std::make_unique<framework::FsmManager>());
    auto* procs = world.AddSystem(std::make_unique<framework::ProcedureManager>());
    std::vector<std::unique_ptr<framework::ProcedureBase>> list;
    list.push_back(std::make_unique<ProcLaunch>());
    list.push_back(std::make_unique<ProcMain>());
    // The procedures run as states of a machine in the given FsmManager. Initialize has to come
    // before StartProcedure, which can start only what is in the list.
    ASSERT_TRUE(procs->Initialize(*fsms, std::move(list)));
    ASSERT_TRUE(procs->StartProcedure<ProcLaunch>());
    world.Frame(0.1f);
    EXPECT_EQ(procs->CurrentProcedure(), procs->GetProcedure<ProcMain>());
    procs->Shutdown();
    EXPECT_EQ(procs->CurrentProcedure(), nullptr);
    EXPECT_EQ(gProcLog.lines, (std::vector<std::string>{"Launch.Enter", "Launch.Leave", "Main.Enter", "Main.Leave!"}));
}

TEST(ProcedureTest, WorldTeardownLeavesTheCurrentProcedureOnce) {
    gProcLog.lines.clear();
    {
        // The inner scope destroys the world before the log is checked, with no explicit Shutdown
        // call.
        engine::World world;
        auto* fsms = world.AddSystem(std::make_unique<framework::FsmManager>());
        auto* procs = world.AddSystem(std::make_unique<framework::ProcedureManager>());
        std::vector<std::unique_ptr<framework::ProcedureBase>> list;
        list.push_back(std::make_unique<ProcMain>());
        procs->Initialize(*fsms, std::move(list));
        procs->StartProcedure<ProcMain>();
    }
    // Two systems take part in the teardown, yet the procedure must be left once: a second
    // "Main.Leave!" would fail here.
    EXPECT_EQ(gProcLog.lines, (std::vector<std::string>{"Main.Enter", "Main.Leave!"}));
}

}  // namespace
