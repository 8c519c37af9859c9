/*
 * Builds sequences of tweens, intervals and callbacks, steps a test world, and checks what ran,
 * when, and where the transforms ended. Steps are 1/64 s unless a test passes its own length, so
 * many of the times are exact in binary and can be compared without tolerance. Several tests use
 * one long step instead, to show that items crossed within a single frame still run in order.
 * Callbacks write to locals of the test by reference, so those must outlive the sequence's last
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestWorld.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using tween_test::kStep;
using tween_test::TweenWorld;

namespace {
struct Event {
    std::string what;
    float at;
    // Lets whole logs be compared at once. The times must match exactly, which works because they
    // are multiples of 1/64.
    bool operator==(const Event&) const = default;
};
// gtest uses this to print readable events when the logs differ.
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.what << "@" << e.at; }
}  // namespace

TEST(Sequence, AppendJoinInsertIntervalAndCallbacksRunInOrderAtTheirTimes) {
    TweenWorld w;
    Transform* tr = w.Make("cover");
    std::vector<Event> log;
    Sequence seq = Tweens::NewSequence();
    // Makes a callback that records a name with the sequence's own time. The log and the sequence
    // are held by reference, and only the name's pointer is copied.
    auto note = [&](const char* what) { return [&log, &seq, what] { log.push_back({what, seq.Elapsed()}); }; };
    // Join starts the scale with moveX at 0, and the interval then runs from 0.25 to 0.375. The
    // callback and moveY follow at 0.375, so the end is at 0.625. Both inserts are placed by
    // absolute time and fall inside that span, so they don't lengthen it.
    seq.Append(Tweens::MoveX(tr, 1, 0.25f).OnComplete(note("moveX.done")))
        .Join(Tweens::Scale(tr, 2.0f, 0.125f).OnComplete(note("scale.done")))
        .AppendInterval(0.125f)
        .AppendCallback(note("callback"))
        .InsertCallback(0.0625f, note("inserted"))
        .Append(Tweens::MoveY(tr, -1, 0.25f).OnStart(note("moveY.start")).OnComplete(note("moveY.done")))
        .Insert(0.5f, Tweens::MoveZ(tr, 3, 0.0625f).OnStart(note("moveZ.start")))
        .OnComplete(note("sequence.done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.625f);
    // Three steps reach 0.047 s, just short of the first callback at 0.0625.
    w.Run(3);
    EXPECT_TRUE(log.empty());
    w.Run(60);
    const std::vector<Event> expected = {
        {"inserted", 0.0625f},   {"scale.done", 0.125f}, {"moveX.done", 0.25f},   {"callback", 0.375f},
        {"moveY.start", 0.375f}, {"moveZ.start", 0.5f},  {"moveY.done", 0.625f}, {"sequence.done", 0.625f},
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(tr->Position(), Vector3(1, -1, 3));
    EXPECT_EQ(tr->LocalScale(), Vector3(2));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, ItemsOnTheSamePropertyChainTheirStartValues) {
    TweenWorld w;
    Transform* tr = w.Make("cover");
    tr->SetPosition(Vector3(0, 10, 0));
    std::vector<float> scaleAtBurst;
    Sequence seq = Tweens::NewSequence();
    // The second scale has to start from 1.2, where the first one ends, and not from the value at
    // the time the sequence was built. The last move likewise starts at y = 8.
    seq.Append(Tweens::Scale(tr, 1.2f, 0.1f))
        .Append(Tweens::Scale(tr, 0.8f, 0.1f))
        .Append(Tweens::Move(tr, Vector3(0, 8, 0), 0.1f))
        .AppendCallback([&] { scaleAtBurst.push_back(tr->LocalScale().x); })
        .Append(Tweens::Move(tr, Vector3(0, 5, 0), 0.5f));
    w.Run(1, 0.3f);  // one long frame crosses three items at once
    ASSERT_EQ(scaleAtBurst.size(), 1u);
    // The callback must see the state at its own place in the timeline, with both scales finished,
    // although everything happens in one frame.
    EXPECT_FLOAT_EQ(scaleAtBurst[0], 0.8f);
    w.Run(40);
    EXPECT_EQ(tr->Position(), Vector3(0, 5, 0));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, LoopsRestartAndYoyoAndNestedSequences) {
    TweenWorld w;
    Transform* finger = w.Make("finger");
    Transform* sign = w.Make("sign");
    int restartCallbacks = 0;
    // The finger loop: out in 1 s, back in 0.25 s, for ever.
    Sequence fingerLoop = Tweens::NewSequence();
    fingerLoop.Append(Tweens::LocalMoveX(finger, 4, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(finger, 0, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++restartCallbacks; })
        .SetLoops(-1);
    // A yoyo of an outer sequence holding an inner one.
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMoveY(sign, 1, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence();
    // One leg lasts 0.25 + 0.5 = 0.75 s, which is what Duration(false) gives. The return leg plays
    // the inner sequence backwards as well.
    outer.AppendInterval(0.25f).Append(inner).SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(outer.Duration(false), 0.75f);
    w.Run(64 * 3 + 16);  // 3.25 s: 2.6 loops of the finger (1.25 s each)
    // The callback sits at the end of each loop, so it has run at 1.25 and 2.5 s.
    EXPECT_EQ(restartCallbacks, 2);
    EXPECT_FLOAT_EQ(finger->LocalPosition().x, 3.0f);  // 0.75 s out in its third loop
    EXPECT_TRUE(fingerLoop.IsPlaying());
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(sign->LocalPosition().y, 0.0f);  // the yoyo came back
    // An endless sequence doesn't finish by itself and has to be killed.
    fingerLoop.Kill();
    EXPECT_FALSE(fingerLoop.IsActive());
}

TEST(Sequence, YoyoHalfWayBackAndCompleteJumpsToTheEnd) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    Sequence seq = Tweens::NewSequence();
    int calls = 0;
    seq.Append(Tweens::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    seq.SetLoops(3, LoopType::Yoyo);
    w.Run(96);  // 1.5 loops
    EXPECT_NEAR(tr->LocalPosition().x, 5.0f, 1e-4f);
    // The callback lies at the turning point, where the first leg ends and the second begins, yet
    // it runs once there.
    EXPECT_EQ(calls, 1);
    seq.Kill(true);
    EXPECT_EQ(tr->LocalPosition().x, 10.0f);  // three legs end at the far side
    // Completing passes the callback once more on the third leg.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
}

TEST(Sequence, RejectsStartedOrNestedTweens) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    Tween running = Tweens::MoveX(tr, 1, 1);
    // One step is enough to start the tween, after which a sequence refuses it.
    w.Run(1);
    Sequence a = Tweens::NewSequence();
    a.Append(running);
    EXPECT_FLOAT_EQ(a.Duration(), 0.0f);
    Tween child = Tweens::MoveY(tr, 1, 0.5f);
    a.Append(child);
    Sequence b = Tweens::NewSequence();
    b.Append(child);  // already in a
    EXPECT_FLOAT_EQ(a.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    w.Run(64);
    // Being refused does no harm to a tween: the running one still reaches x = 1 by itself, and
    // the child plays once, inside a.
    EXPECT_EQ(tr->Position(), Vector3(1, 1, 0));
}

TEST(Sequence, CallbacksMayKillTheirOwnSequenceAndMakeNewTweens) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    Sequence seq = Tweens::NewSequence();
    int after = 0;
    Tween made;
    seq.Append(Tweens::MoveX(tr, 1, 0.125f))
        .AppendCallback([&] {
            // Made and killed within the same callback, so it must never move the transform; y is
            // still 0 at the end.
            made = Tweens::MoveY(tr, 2, 0.125f);
            seq.Kill();
            Tweens::KillTweensOf(tr);  // the new tween (not the dying sequence)
        })
        .AppendCallback([&] { ++after; })
        .Append(Tweens::MoveZ(tr, 1, 0.125f));
    Tween self = Tweens::Scale(tr, 2.0f, 1);
    // Kills the tween from inside its own update, while the manager is still working on it.
    self.OnUpdate([&] { self.Kill(); });
    // The step is longer than the whole 0.25 s sequence, so without the kill the second callback
    // and MoveZ would run in this same frame.
    w.Run(1, 0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(made.IsActive());
    EXPECT_FALSE(self.IsActive());
    w.Run(8);
    EXPECT_EQ(tr->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(w.tweens->ActiveCount(), 0u);
    // Each slot is back in the pool, including those of tweens killed during their own callbacks.
    EXPECT_EQ(w.tweens->FreeCount(), w.tweens->PoolSize());
}

TEST(Sequence, EaseShapesTheWholeTimeline) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(tr, 4, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(tr, 8, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    // InQuad turns 0.5 into 0.25, which is 0.25 s of the 1 s timeline. That is half way through
    // the first move, so x = 2.
    w.Run(32);  // half the time, a quarter of the timeline
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 2.0f);
    w.Run(40);
    EXPECT_EQ(tr->LocalPosition().x, 8.0f);
}

TEST(Sequence, AHugeStepOverManyLoopsDoesNotReplayEachLoop) {
    TweenWorld w;
    Transform* tr = w.Make("a");
    int calls = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(tr, 1, 1e-4f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    seq.SetLoops(-1, LoopType::Yoyo);
    w.Run(1, 0.25f);  // 2500 loops in one frame
    // The limit is loose on purpose: some loops may be replayed, but the work must not grow with
    // all 2500.
    EXPECT_LT(calls, 200);
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_NEAR(tr->LocalPosition().x, 0.0f, 1e-3f);  // an even number of legs: at the start
}
