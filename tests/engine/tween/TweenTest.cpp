/*
 * Plays tweens through a small world frame by frame and checks where the target ends up, which
 * callbacks fire and what the handle reports. A test builds a fresh TweenWorld, starts tweens
 * through the static Tweens functions, advances time with Run and then compares. A frame is 1/64
 * s, so a frame count is an exact time: 16 frames are 0.25 s. That lets end values be compared
 * with ==, while values on the way get a tolerance. Callbacks count into locals captured by
 * reference, so those locals must live as long as a tween can still fire.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestWorld.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using tween_test::kStep;
using tween_test::TweenWorld;

TEST(Tween, MoveStartsOnTheNextAdvanceAndLandsExactlyOnItsEnd) {
    TweenWorld w;
    Transform* tr = w.Make("boat");
    // None of these components is exact in binary, so the == below holds only if the last step
    // writes the end value itself instead of start + (end - start) * t with its rounding.
    const Vector3 end(1.1f, 2.3f, -3.7f);
    int completes = 0, kills = 0;
    Tween t = Tweens::Move(tr, end, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(tr->Position(), Vector3(0));  // nothing moves before the tween system advances
    w.Run(8);                               // 0.125 s of 0.5 s
    EXPECT_NEAR(tr->Position().x, end.x * 0.25f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
    // 48 frames in total are 0.75 s, 16 frames past the end. The counts of 1 below therefore also
    // show that a finished tween does not fire again.
    w.Run(40);
    EXPECT_EQ(tr->Position(), end);  // exactly, not approximately
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
}

// The first tween ends on frame 2 and its callback creates the second in the middle of that
// advance. If the new tween were stepped in the same pass, y would already be 0.5 after Run(2)
// instead of 0.
TEST(Tween, TweenMadeInACallbackWaitsForTheNextAdvance) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    Tween second;
    Tweens::MoveX(tr, 1, 2 * kStep).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::MoveY(tr, 1, 2 * kStep).SetEase(Ease::Linear);
    });
    w.Run(2);
    EXPECT_EQ(tr->Position(), Vector3(1, 0, 0));
    EXPECT_TRUE(second.IsActive());
    w.Run(1);
    // One frame of a two-frame linear tween from 0 to 1 gives 0.5.
    EXPECT_FLOAT_EQ(tr->Position().y, 0.5f);
}

namespace {
struct LoopCase {
    LoopType type;
    int loops;
    int frames;  // of 1/64 s; the tween lasts 1 s per loop
    float expectedX;
    int expectedLoopsDone;
};
}  // namespace

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 80, 2.5f, 1},      // 1.25 loops: a quarter into the second loop
        {LoopType::Yoyo, 3, 80, 7.5f, 1},         // on its way back
        {LoopType::Incremental, 3, 80, 12.5f, 1}, // the second loop starts where the first ended
        {LoopType::Restart, 3, 96, 5.0f, 1},      // 1.5 loops
        {LoopType::Yoyo, 2, 200, 0.0f, 2},        // an even yoyo ends back at the start
        {LoopType::Yoyo, 3, 200, 10.0f, 3},
        {LoopType::Incremental, 2, 200, 20.0f, 2},
    };
    for (const auto& c : cases) {
        TweenWorld w;
        Transform* tr = w.Make("a");
        int steps = 0;
        Tween t = Tweens::LocalMoveX(tr, 10, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetAutoKill(false)
                      .OnStepComplete([&] { ++steps; });
        w.Run(c.frames);
        EXPECT_NEAR(tr->LocalPosition().x, c.expectedX, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        // The step callback fires for the last loop too: a yoyo with 2 loops reports 2 steps, not
        // 1.
        EXPECT_EQ(steps, c.expectedLoopsDone);
        EXPECT_EQ(t.CompletedLoops(), c.expectedLoopsDone);
    }
}

TEST(Tween, EndlessLoopKeepsGoingUntilKilled) {
    TweenWorld w;
    Transform* tr = w.Make("arrow");
    int kills = 0, completes = 0;
    // A loop count of -1 means no end, so completion is never reached and the tween stops only
    // through Kill.
    Tween t = Tweens::LocalMoveY(tr, -50, 0.5f)
                  .SetEase(Ease::OutSine)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnKill([&] { ++kills; })
                  .OnComplete([&] { ++completes; });
    w.Run(64 * 20);  // 20 s
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 40);
    EXPECT_NEAR(tr->LocalPosition().y, 0.0f, 1e-4f);  // an even number of yoyo legs: back at rest
    // 16 frames are half of a 0.5 s leg, so the arrow is well away from rest when it is killed.
    // The last check then shows that Kill leaves the value where it was, neither going back nor
    // jumping to the end.
    w.Run(16);
    float y = tr->LocalPosition().y;
    EXPECT_LT(y, -1.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    w.Run(10);
    EXPECT_EQ(tr->LocalPosition().y, y);
}

// Tweens are found by their object, whether they were started on its transform or tied to it by an
// explicit link, and a sequence counts as soon as one of its items targets the object.
TEST(Tween, KillTweensOfTheObjectReachesTransformTweensAndSequences) {
    TweenWorld w;
    Transform* a = w.Make("a");
    Transform* b = w.Make("b");
    float value = 0;
    Tweens::Move(a, Vector3(5), 1);
    Tweens::Scale(a, 2.0f, 1);
    // The getter and setter say nothing about which object they belong to; the last argument ties
    // this tween to a so that it is found with the others.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1, a->GetGameObject());
    auto seq = Tweens::NewSequence();
    // The first item moves b and only the second one scales a, yet killing the tweens of a ends
    // the whole sequence.
    seq.Append(Tweens::MoveX(b, 1, 0.5f)).Append(Tweens::Scale(a, 3.0f, 0.5f));
    int bCompletes = 0;
    Tween bScale = Tweens::Scale(b, 4.0f, 1).OnComplete([&] { ++bCompletes; });
    w.Run(4);
    EXPECT_TRUE(Tweens::IsTweening(a->GetGameObject()));
    // Four are the move, the scale, the linked value tween and the sequence, which counts once.
    // The scale of b is not among them.
    EXPECT_EQ(Tweens::KillTweensOf(a->GetGameObject()), 4);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(seq.IsActive());
    Vector3 aPos = a->Position();
    w.Run(4);
    EXPECT_EQ(a->Position(), aPos);
    // With complete = true the tween jumps to its end first.
    EXPECT_EQ(Tweens::KillTweensOf(b, true), 1);
    EXPECT_EQ(b->LocalScale(), Vector3(4));
    EXPECT_EQ(bCompletes, 1);
    EXPECT_FALSE(bScale.IsActive());
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
}

namespace {
// A component with a plain value, used as the link of a value tween. Its getter and setter hold a
// raw pointer to it, so they must not be called once the component is destroyed.
class Gauge : public Component {
    MAROVA_COMPONENT(Gauge)
public:
    float level = 0;
};
}  // namespace

// Destroying a target ends its tweens without OnComplete or OnKill, unlike an explicit Kill, which
// does fire OnKill. One shared counter therefore has to stay at 0 for the move, the value tween
// and the sequence callback.
TEST(Tween, DestroyedTargetKillsItsTweensSilently) {
    TweenWorld w;
    Transform* tr = w.Make("chip");
    Gauge* gauge = tr->GetGameObject()->AddComponent<Gauge>();
    Transform* other = w.Make("other");
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tweens::Move(tr, Vector3(3), 1).OnComplete(count).OnKill(count);
    Tweens::To([gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1.0f, 1, gauge)
        .OnComplete(count);
    auto seq = Tweens::NewSequence();
    // The sequence is not dropped when tr is destroyed: the item on the living object runs its 16
    // frames to x = 1, and the sequence dies when it comes to the item whose target is gone. The
    // callback after that item is never reached.
    seq.Append(Tweens::MoveX(other, 1, 0.25f)).Append(Tweens::Scale(tr, 2.0f, 0.25f)).AppendCallback(count);
    w.Run(4);
    w.world.Destroy(tr->GetGameObject());  // gone at the end of this frame
    w.Run(64);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
    EXPECT_EQ(other->Position().x, 1.0f);  // the first item ran out; the second one's target was gone
}

TEST(Tween, SettingsDelayRelativeFromAndUnscaledTime) {
    TweenWorld w;
    Transform* a = w.Make("a");
    Transform* b = w.Make("b");
    Transform* c = w.Make("c");
    a->SetPosition(Vector3(1, 0, 0));
    // SetRelative makes the end an offset: a starts at 1 and stops at 1 + 2 = 3. The delay takes
    // the first 16 scaled frames, the movement the next 16.
    Tweens::Move(a, Vector3(2, 0, 0), 0.25f).SetRelative().SetDelay(0.25f).SetEase(Ease::Linear);
    b->SetLocalScale(Vector3(1));
    Tweens::Scale(b, 1.0f, 0.25f).From(Vector3(0)).SetEase(Ease::Linear);
    EXPECT_EQ(b->LocalScale(), Vector3(0));  // From applies its start value at once
    Tweens::MoveX(c, 1, 0.25f).SetUpdate(true).SetEase(Ease::Linear);
    // With a scale of 0 neither the delay of a nor the tween of b advances; the tween of c was set
    // to unscaled time and finishes its 0.25 s in these 16 frames.
    Time::SetTimeScale(0);
    w.Run(16);
    EXPECT_EQ(a->Position().x, 1.0f);
    EXPECT_EQ(b->LocalScale(), Vector3(0));
    EXPECT_EQ(c->Position().x, 1.0f);  // unscaled time still runs
    Time::SetTimeScale(1);
    w.Run(16);
    EXPECT_EQ(a->Position().x, 1.0f);  // still in its delay
    EXPECT_EQ(b->LocalScale(), Vector3(1));
    // Half of the 0.25 s after the delay, so half of the offset of 2 is added to the start at 1.
    w.Run(8);
    EXPECT_FLOAT_EQ(a->Position().x, 2.0f);
    w.Run(8);
    EXPECT_EQ(a->Position().x, 3.0f);
}

TEST(Tween, PauseGotoRestartAndComplete) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    int completes = 0, starts = 0;
    Tween t = Tweens::LocalMoveX(tr, 8, 1)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    w.Run(16);
    t.Pause();
    // The pause keeps the value of 0.25 s, which is 8 * 0.25 = 2, through another 16 frames.
    w.Run(16);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 2.0f);
    EXPECT_FALSE(t.IsPlaying());
    // Goto writes the value at once, with no frame in between, and works on a paused tween.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 6.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
    t.Play();
    // Only 0.25 s is left after the jump, so 32 frames run past the end and completion is still
    // counted once.
    w.Run(32);
    EXPECT_EQ(tr->LocalPosition().x, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());  // auto-kill off: stays at its end
    EXPECT_TRUE(t.IsComplete());
    // Restart puts the start value back at once and plays again. It allows a second completion but
    // does not fire OnStart again, hence the final counts of 2 and 1.
    t.Restart();
    EXPECT_EQ(tr->LocalPosition().x, 0.0f);
    w.Run(32);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 4.0f);
    t.Complete();
    EXPECT_EQ(tr->LocalPosition().x, 8.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// After 32 of 64 frames a has turned 45 degrees and b 360, which looks like no rotation. Eight
// frames later b is at 720 * 40 / 64 = 450, the same as 90. Taking the shortest way to 720 would
// leave b at rest, so that check proves the extra turns.
TEST(Tween, RotationsSlerpAndSpinPast360) {
    TweenWorld w;
    Transform* a = w.Make("a");
    Transform* b = w.Make("b");
    Tweens::Rotate(a, Vector3(0, 90, 0), 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(b, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    w.Run(32);
    EXPECT_NEAR(math::Angle(a->Rotation(), math::Euler(0, 45, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(math::Angle(b->LocalRotation(), math::Euler(0, 0, 0)), 0.0f, 0.05f);  // one full turn done
    w.Run(8);
    EXPECT_NEAR(math::Angle(b->LocalRotation(), math::Euler(0, 90, 0)), 0.0f, 0.05f);
    w.Run(32);
    EXPECT_NEAR(math::Angle(a->Rotation(), math::Euler(0, 90, 0)), 0.0f, 0.01f);
}

// Both tweens last 0.5 s, or 32 frames, and 2 + 30 + 4 = 36 frames are run. The final scales must
// equal the starting ones exactly, so that repeated punches do not add up to a drift.
TEST(Tween, PunchAndShakeSwingAroundTheStartAndReturnToIt) {
    TweenWorld w;
    Transform* button = w.Make("button");
    Transform* coral = w.Make("coral");
    coral->SetLocalScale(Vector3(2));
    Tweens::PunchScale(button, Vector3(0.5f), 0.5f, 5, 1).SetEase(Ease::Linear);
    Tweens::ShakeScale(coral, 0.5f, 0.2f, 5, 10);
    w.Run(2);
    EXPECT_GT(button->LocalScale().x, 1.0f);  // out along the punch first
    // The largest offset is kept over the run because the shake passes through small values; one
    // sample could miss it. Each axis may reach 0.2, so the length may reach 0.2 * sqrt(3), about
    // 0.346.
    float maxShake = 0;
    for (int i = 0; i < 30; ++i) {
        w.Run(1);
        maxShake = std::max(maxShake, glm::length(coral->LocalScale() - Vector3(2)));
    }
    EXPECT_GT(maxShake, 0.02f);
    EXPECT_LE(maxShake, 0.2f * std::sqrt(3.0f) + 1e-4f);
    w.Run(4);
    EXPECT_EQ(button->LocalScale(), Vector3(1));
    EXPECT_EQ(coral->LocalScale(), Vector3(2));
}

// Each call of sample builds a new TweenWorld, whose constructor sets the same random seed, so ten
// frames of shaking have to give identical positions.
TEST(Tween, ShakeIsRepeatableWithTheSameSeed) {
    auto sample = [] {
        TweenWorld w;
        Transform* tr = w.Make("a");
        Tweens::ShakePosition(tr, 1, Vector3(1), 10, 90);
        w.Run(10);
        return tr->LocalPosition();
    };
    EXPECT_EQ(sample(), sample());
}

TEST(Tween, CounterShowsWholeNumbersFromStartToEnd) {
    TweenWorld w;
    std::vector<int> shown;
    Tweens::Counter(10, 250, 1, [&](int v) { shown.push_back(v); });
    w.Run(70);
    // Stops the test if nothing was shown, since back() and front() need a filled vector.
    ASSERT_GT(shown.size(), 30u);
    EXPECT_EQ(shown.back(), 250);
    EXPECT_LE(shown.front(), 14);
    // Strictly rising values mean that a frame whose rounded number has not changed must not call
    // the setter again.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
}

TEST(Tween, ValueTweensOfEveryType) {
    TweenWorld w;
    Vector2 v2(0);
    Color col{1, 1, 1, 1};
    Quaternion q = math::Identity();
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -2), 0.5f);
    Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color{0, 0.5f, 1, 0}, 0.5f);
    Tweens::To([&] { return q; }, [&](Quaternion v) { q = v; }, math::Euler(90, 0, 0), 0.5f);
    int fired = 0;
    Tweens::DelayedCall(0.25f, [&] { ++fired; });
    // 15 frames are 0.234 s, just short of the 0.25 s delay, and 17 are 0.266 s, just past it.
    w.Run(15);
    EXPECT_EQ(fired, 0);
    w.Run(2);
    EXPECT_EQ(fired, 1);
    w.Run(20);
    EXPECT_EQ(v2, Vector2(4, -2));
    // The extra parentheses are needed because the macro would take the commas inside the braces
    // as argument separators.
    EXPECT_EQ(col, (Color{0, 0.5f, 1, 0}));
    EXPECT_NEAR(math::Angle(q, math::Euler(90, 0, 0)), 0.0f, 0.01f);
    EXPECT_EQ(fired, 1);
}

// Each frame starts ten animations that each add one completion: nine paths and one sequence with
// two items. They last 0.1 s, or 6.4 frames, so about seven frames' worth overlap. The pool should
// grow to that overlap and then be reused.
TEST(Tween, FinishedTweensGoBackToThePool) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    int completes = 0;
    auto burst = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < 10; ++i) {
                if (i == 0) {
                    auto seq = Tweens::NewSequence();
                    seq.Append(Tweens::Scale(tr, 1.2f, 0.05f)).Append(Tweens::Move(tr, Vector3(1), 0.05f))
                        .AppendCallback([&] { ++completes; });
                } else {
                    Tweens::Path(tr, std::vector<Vector3>{Vector3(1), Vector3(2, 0, 1)}, 0.1f)
                        .OnComplete([&] { ++completes; });
                }
            }
            w.Run(1);
        }
    };
    burst(100);  // 1000 tweens
    // 20 frames are over 0.3 s, enough for the last frame's tweens to finish before the pool is
    // counted.
    w.Run(20);
    EXPECT_EQ(completes, 1000);
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
    const size_t pool = w.tweens->PoolSize();
    EXPECT_LT(pool, 120u);  // about 0.1 s worth of tweens in flight, not one slot per tween
    EXPECT_EQ(w.tweens->FreeCount(), pool);
    burst(100);
    w.Run(20);
    // The second burst has the same overlap, so it must be served from the free slots without
    // growing the pool.
    EXPECT_EQ(w.tweens->PoolSize(), pool);
    EXPECT_EQ(completes, 2000);
}

// A world without InstallTweens gives back a handle that accepts settings and Kill but does
// nothing, so game code need not test for the system first. A null target gives the same kind of
// handle even with the system installed.
TEST(Tween, WithoutATweenSystemHandlesAreInert) {
    World world;
    Transform* tr = world.CreateGameObject("a")->GetTransform();
    Tween t = Tweens::Move(tr, Vector3(1), 1).SetEase(Ease::InQuad).OnComplete([] {});
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    world.Frame(0.1f);
    EXPECT_EQ(tr->Position(), Vector3(0));
    TweenWorld w;
    EXPECT_FALSE(Tweens::Move(nullptr, Vector3(1), 1).IsActive());
}
