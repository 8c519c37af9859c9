/*
 * Drives animators by hand and checks which state they land in, how far it has played and which
 * clip events were heard. The fixture tests share one controller text and an object that carries a
 * Listener beside its Animator, so each event is recorded with the state seen at that moment. Time
 * is passed straight to Update() or Step(), which keeps the expected numbers exact; only the
 * template test goes through World::Frame. Log listeners capture locals of the test and have to be
 * removed before those go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The expected numbers below rest on these lengths and times. Idle loops each second with an event
// at its middle, while Fight plays once and leaves only through its exit time. The event at
// normalizedTime 0.5 of the one-second fight clip falls at 0.5 seconds. Dead has a length but no
// clip, and no transition leads out of it.
const char* kController = R"({
  "parameters": [{"name": "IsMoving", "type": "bool"}, {"name": "Fight", "type": "trigger"},
                 {"name": "Dead", "type": "trigger"}],
  "clips": [
    {"name": "idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "step", "int": 7}]},
    {"name": "walk", "length": 2, "loop": true},
    {"name": "fight", "length": 1, "events": [{"normalizedTime": 0.5, "function": "fight", "string": "bow"},
                                              {"time": 1, "function": "done"}]}],
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Fight", "clip": "fight"},
             {"name": "Dead", "length": 1}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"param": "IsMoving", "mode": "true"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"param": "IsMoving", "mode": "false"}]},
    {"from": "Idle", "to": "Fight", "conditions": [{"param": "Fight"}]},
    {"from": "Fight", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Any", "to": "Dead", "conditions": [{"param": "Dead"}]}]
})";

// A copy of what was true when the event arrived; a long update can move the animator on to
// another state before the test looks.
struct Heard {
    std::string method;
    AnimationEventArg arg;
    std::string state;
    float normalizedTime;
};

// Records the events sent to its object. It also works without an Animator, as in the legacy
// Animation test, where the state name and time are those of an empty AnimatorStateInfo.
class Listener : public Component, public AnimationEventReceiver {
    MAROVA_COMPONENT(Listener)
public:
    std::vector<Heard> heard;
    bool OnAnimationEvent(const std::string& method, const AnimationEventArg& arg) override {
        // Returning false reports the event as not handled, which is how the logging test provokes
        // its error.
        if (method == "nobody") return false;
        auto info = GetComponent<Animator>() ? GetComponent<Animator>()->GetCurrentAnimatorStateInfo() : AnimatorStateInfo{};
        heard.push_back({method, arg, info.Name(), info.normalizedTime});
        return true;
    }
    int Count(const std::string& m) const {
        int n = 0;
        for (auto& h : heard) n += h.method == m;
        return n;
    }
};

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        go = world.CreateGameObject("Hero");
        listener = go->AddComponent<Listener>();
        animator = go->AddComponent<Animator>();
        auto controller = AnimatorController::FromText(kController, "test-controller");
        ASSERT_TRUE(controller);
        // Setting the controller already enters the default state; no update is needed before the
        // current state can be read.
        animator->SetController(controller);
    }
    World world;
    GameObject* go = nullptr;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
};

// Global because the animator creates its behaviours from the registered type, so a test holds no
// instance to ask. Clear it before use.
std::vector<std::string> g_behaviourCalls;
class Recorder : public AnimatorStateBehaviour {
    MAROVA_STATE_BEHAVIOUR(Recorder)
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s) override {
        g_behaviourCalls.push_back("enter " + s.Name() + " " + a.GetGameObject()->Name());
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { g_behaviourCalls.push_back("exit " + s.Name()); }
};

}  // namespace

TEST_F(AnimatorFixture, BoolsSwitchStatesAndUpdateZeroAppliesAtOnce) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetBool("IsMoving", true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // nothing moves before an update
    // A step of zero evaluates the transitions without moving the clip time.
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    animator->SetBool("IsMoving", false);
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorFixture, TriggerWaitsForItsTransitionAndIsConsumedOnce) {
    animator->SetBool("IsMoving", true);
    animator->Update(0);
    animator->SetTrigger("Fight");  // Walk has no fight transition: the trigger stays raised
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_TRUE(animator->IsTriggerSet("Fight"));
    animator->SetBool("IsMoving", false);
    // One transition is taken in this zero step: the waiting trigger does not carry the animator
    // on from Idle to Fight until the next update.
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Fight");
    EXPECT_FALSE(animator->IsTriggerSet("Fight"));
    // Play() jumps without a transition. Fight would otherwise end only at its exit time, and the
    // used-up trigger cannot pull the animator back into it.
    animator->Play("Idle");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Fight");
    // Withdrawn before any update saw it, so Idle stays although it has a matching transition.
    animator->ResetTrigger("Fight");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorFixture, AnyStateTransitionLeavesEveryStateButNotItself) {
    // Moves to Walk first, so the transition from Any is tried from a state that has no Dead
    // transition of its own.
    animator->SetBool("IsMoving", true);
    animator->Update(0);
    animator->SetTrigger("Dead");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
    animator->Update(0.3f);
    animator->SetTrigger("Dead");
    animator->Update(0);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
    // Dead lasts one second, so 0.3 seconds is 0.3 of it. A transition from Dead to itself would
    // have put this back to 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);  // not restarted
}

TEST_F(AnimatorFixture, LoopingClipFiresItsEventOncePerLoopEvenForLongSteps) {
    animator->Update(0.4f);
    EXPECT_EQ(listener->Count("step"), 0);
    // The clock goes from 0.4 to 0.6 and passes the event at 0.5. The zero step that follows must
    // not fire it again.
    animator->Update(0.2f);
    ASSERT_EQ(listener->Count("step"), 1);
    EXPECT_EQ(listener->heard[0].arg.intParameter, 7);
    animator->Update(0.0f);
    EXPECT_EQ(listener->Count("step"), 1);
    animator->Update(2.0f);  // crosses 1.5 and 2.5
    EXPECT_EQ(listener->Count("step"), 3);
}

TEST_F(AnimatorFixture, LongStepPlaysToTheExitTimeThenGoesOnInTheNextState) {
    animator->Play("Fight");
    // One second goes to Fight, whose exit time is its full length, and the remaining three carry
    // over into Idle.
    animator->Update(4.0f);
    // fight at 0.5 and done at the clip's end, once each; then Idle plays three seconds: steps at 0.5, 1.5, 2.5.
    EXPECT_EQ(listener->Count("fight"), 1);
    EXPECT_EQ(listener->Count("done"), 1);
    EXPECT_EQ(listener->Count("step"), 3);
    ASSERT_FALSE(listener->heard.empty());
    EXPECT_EQ(listener->heard[0].method, "fight");
    EXPECT_EQ(listener->heard[0].arg.stringParameter, "bow");
    // The event is delivered while Fight is still current, although the same update ends in Idle.
    EXPECT_EQ(listener->heard[0].state, "Fight");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Normalized time keeps counting whole loops: three seconds of a one-second clip give 3.0, not
    // 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 3.0f, 1e-4f);
}

TEST_F(AnimatorFixture, SpeedScalesTimeAndZeroPauses) {
    animator->SetSpeed(0);
    animator->Update(5);
    EXPECT_EQ(listener->Count("step"), 0);
    animator->SetSpeed(2);
    // 0.3 seconds at speed 2 advance the clip by 0.6, past the event at 0.5.
    animator->Update(0.3f);
    EXPECT_EQ(listener->Count("step"), 1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-5f);
}

TEST_F(AnimatorFixture, ClipOverrideChangesLengthAndEvents) {
    AnimationClip farm;
    farm.name = "farm";
    farm.length = 4;
    farm.loop = true;
    farm.events.push_back({3.0f, "hammer", {}});
    // The key is the name of the clip being replaced, not of the state. The new length shows at
    // once, without an update.
    animator->SetClipOverride("idle", farm);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 4);
    animator->Update(2.0f);
    // Two seconds would have fired the original step event twice, so silence here shows that the
    // override's events replace the old ones. The next step reaches 3.5 and passes the hammer at
    // 3.
    EXPECT_EQ(listener->heard.size(), 0u);
    animator->Update(1.5f);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].method, "hammer");
    animator->ClearClipOverrides();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1);
}

TEST_F(AnimatorFixture, UnhandledEventAndUnknownParameterAreLoggedOnce) {
    std::vector<std::string> errors;
    int h = Log::AddListener([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) errors.emplace_back(t);
    });
    AnimationClip c;
    c.name = "idle";
    c.length = 1;
    c.loop = true;
    c.events.push_back({0.5f, "nobody", {}});
    animator->SetClipOverride("idle", c);
    // The event comes up at 0.5, 1.5 and 2.5 and the unknown flag is set twice, yet each problem
    // is logged once, which makes two errors in all.
    animator->Update(3.0f);
    animator->SetBool("NoSuchFlag", true);
    animator->SetBool("NoSuchFlag", true);
    // Removed before the assertion, because a failing ASSERT returns at once and would leave a
    // listener that refers to the destroyed vector.
    Log::RemoveListener(h);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("nobody"), std::string::npos);
    EXPECT_NE(errors[1].find("NoSuchFlag"), std::string::npos);
}

TEST(AnimatorController, MalformedControllersAreRejectedWithTheField) {
    // Each text breaks one rule: no states, an undefined target, a transition with neither
    // condition nor exit time, an undeclared parameter, a negative length, an unknown parameter
    // type. The second string must appear in the message.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})", "'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "neither"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"param": "X"}]}]})", "'X'"},
        {R"({"states": [{"name": "A", "length": -1}]})", "length"},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})", "type"},
    };
    for (const auto& c : cases) {
        std::string last;
        // Only the last log line is kept, so the file name and the faulty field have to be in the
        // same message.
        int h = Log::AddListener([&](LogLevel, std::string_view t) { last = t; });
        EXPECT_FALSE(AnimatorController::FromText(c.json, "bad.json")) << c.json;
        Log::RemoveListener(h);
        EXPECT_NE(last.find("bad.json"), std::string::npos) << last;
        EXPECT_NE(last.find(c.mentions), std::string::npos) << last;
    }
}

TEST(AnimatorTemplate, InlineControllerAndOverridesLoadFromSceneValues) {
    World world;
    // The world can build the component from the text only once the name "Animator" is in its
    // registry.
    RegisterAnimComponents(world.Registry());
    // The controller is spliced in as a nested JSON object, and the override swaps the two-second
    // walk clip for one of three seconds.
    std::string text = std::string(R"({"name": "puppet", "components": [{"type": "Animator", "controller": )") +
                       kController +
                       R"(, "overrides": [{"original": "walk", "clip": {"name": "swim", "length": 3, "loop": true}}]}]})";
    std::string err;
    auto prefab = Prefab::FromText(text, "puppet.json", &err);
    ASSERT_TRUE(prefab) << err;
    GameObject* go = world.Instantiate(*prefab);
    auto* a = go->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    a->SetBool("IsMoving", true);
    world.Frame(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 3);
    // The transition is taken at the start of the frame, so Walk receives the whole 0.1 seconds:
    // 0.1 / 3, about 0.033.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f / 3, 1e-5f);
}

TEST(LegacyAnimation, PlaysNamedClipsFiresEventsAndStopsAtTheEnd) {
    World world;
    GameObject* go = world.CreateGameObject("Unlock");
    auto* listener = go->AddComponent<Listener>();
    auto* anim = go->AddComponent<Animation>();
    AnimationClip open{"open", 1.5f, false, {{0.75f, "mid", {}}}};
    AnimationClip spin{"spin", 0.5f, true, {}};
    anim->AddClip(open);
    anim->AddClip(spin);
    EXPECT_FLOAT_EQ(anim->GetClipLength("open"), 1.5f);
    // The first clip added becomes the default one; adding spin later does not replace it.
    EXPECT_FLOAT_EQ(anim->Clip()->length, 1.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("none"), 0);
    ASSERT_TRUE(anim->Play("open"));
    EXPECT_TRUE(anim->IsPlaying("open"));
    // Passes the event at 0.75. The next step would end at 2.0, beyond the 1.5-second clip, so
    // playback stops and the event is not repeated.
    anim->Step(1.0f);
    EXPECT_EQ(listener->Count("mid"), 1);
    anim->Step(1.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(listener->Count("mid"), 1);
    anim->Play("spin");
    // Ten seconds are twenty rounds of the half-second clip; a looping clip does not stop by
    // itself.
    anim->Step(10);
    EXPECT_TRUE(anim->IsPlaying("spin"));
}

TEST_F(AnimatorFixture, ReenabledObjectStartsOverFromTheDefaultState) {
    animator->SetBool("IsMoving", true);
    animator->Update(0.5f);
    go->SetActive(false);
    go->SetActive(true);
    // Disabling drops both the state and the parameters, so the animator does not walk off again
    // on its next update. With the keep flag set below, the state survives.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    animator->SetKeepStateOnDisable(true);
    animator->SetBool("IsMoving", true);
    animator->Update(0);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
}

TEST(AnimatorStateBehaviour, EachAnimatorsOwnInstancesHearEnterAndExit) {
    AnimatorStateBehaviourRegistry::Register<Recorder>();
    auto controller = AnimatorController::FromText(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "states": [{"name": "Attack", "behaviours": ["Recorder"]}, {"name": "Rest", "behaviours": ["Missing"]}],
      "transitions": [{"from": "Attack", "to": "Rest", "conditions": [{"param": "Go"}]}]})", "guard.json");
    ASSERT_TRUE(controller);
    World world;
    std::string lastError;
    int h = Log::AddListener([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) lastError = t;
    });
    // The list is global and may hold entries from an earlier run of the tests in this process.
    g_behaviourCalls.clear();
    auto* a = world.CreateGameObject("octopus")->AddComponent<Animator>();
    // An unknown behaviour name does not fail the load: the controller was parsed, and the error
    // is logged while it is being set on the animator.
    a->SetController(controller);
    Log::RemoveListener(h);
    EXPECT_NE(lastError.find("Missing"), std::string::npos);
    a->SetTrigger("Go");
    a->Update(0);
    // Rest adds no entry, since its only behaviour could not be created.
    EXPECT_EQ(g_behaviourCalls, (std::vector<std::string>{"enter Attack octopus", "exit Attack"}));
}
