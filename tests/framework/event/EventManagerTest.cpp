/*
 * Checks event delivery: queued events wait for a frame, immediate ones run inside the call, and
 * handlers may change the subscriptions while an event is being delivered. Event objects come from
 * a reference pool, and firing one hands it to the manager, which returns it to the pool after
 * delivery. Tests therefore acquire an object for each event and release by hand only one they did
 * not fire.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "framework/event/EventManager.h"

namespace {

using framework::EventManager;
using framework::GameEventArgs;

struct NumberEventArgs : framework::EventArgs<NumberEventArgs> {
    int value = 0;
    // Runs when the object goes back to the pool, so the next user does not see an old value.
    void Clear() override { value = 0; }
    static NumberEventArgs* Create(int v) {
        auto* e = Acquire();
        e->value = v;
        return e;
    }
};
struct OtherEventArgs : framework::EventArgs<OtherEventArgs> {};

// Its handlers are member functions, which are identified by object and function together. OnAny
// stores the negated id, which tells its entries apart from the values stored by OnNumber.
struct Listener {
    std::vector<int> heard;
    void OnNumber(void*, const NumberEventArgs& e) { heard.push_back(e.value); }
    void OnAny(void*, const GameEventArgs& e) { heard.push_back(-e.Id()); }
};
struct DerivedListener : Listener {};

struct EventFixture : ::testing::Test {
    engine::World world;
    EventManager* events = world.AddSystem(std::make_unique<EventManager>());
    std::vector<int> heard;
    // Subscribes a handler that stores tag * 100 + value, so one number tells who heard what: tag
    // 1 with value 3 gives 103. Values must stay below 100 for this to be clear.
    framework::SubscriptionId Record(int tag) {
        return events->Subscribe(NumberEventArgs::EventId(), [this, tag](void*, const GameEventArgs& e) {
            heard.push_back(tag * 100 + static_cast<const NumberEventArgs&>(e).value);
        });
    }
    void Frame() { world.Frame(1.f / 60); }
};

TEST(EventIdTest, EachClassHasItsOwnStableId) {
    EXPECT_NE(NumberEventArgs::EventId(), OtherEventArgs::EventId());
    EXPECT_EQ(NumberEventArgs::EventId(), framework::EventIdOf<NumberEventArgs>());
    NumberEventArgs e;
    EXPECT_EQ(e.Id(), NumberEventArgs::EventId());
}

TEST_F(EventFixture, FireIsDeliveredInALaterFrameInOrderAndFireNowAtOnce) {
    Record(1);
    events->Fire(this, NumberEventArgs::Create(1));
    events->Fire(this, NumberEventArgs::Create(2));
    EXPECT_TRUE(heard.empty());
    // Value 3 is fired last but heard first, because the two queued events wait for the frame and
    // then keep their own order.
    events->FireNow(this, NumberEventArgs::Create(3));
    EXPECT_EQ(heard, (std::vector<int>{103}));
    Frame();
    EXPECT_EQ(heard, (std::vector<int>{103, 101, 102}));
}

TEST_F(EventFixture, EventFiredDuringDeliveryWaitsForTheNextFrame) {
    events->Subscribe(NumberEventArgs::EventId(), [this](void*, const GameEventArgs& e) {
        int v = static_cast<const NumberEventArgs&>(e).value;
        heard.push_back(v);
        // The handler fires the next number from inside delivery and stops at 3. Each number needs
        // a frame of its own, and the fourth frame shows that nothing follows.
        if (v < 3) events->Fire(nullptr, NumberEventArgs::Create(v + 1));
    });
    events->Fire(nullptr, NumberEventArgs::Create(1));
    Frame();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    Frame();
    Frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventFixture, HandlersMayUnsubscribeThemselvesOrOthersAndSubscribeDuringDelivery) {
    framework::SubscriptionId self = 0, victim = 0;
    // The ids are captured by reference because neither is known yet: self is assigned when
    // Subscribe returns and victim only after that.
    self = events->Subscribe(NumberEventArgs::EventId(), [&](void*, const GameEventArgs&) {
        heard.push_back(1);
        events->Unsubscribe(self);
        events->Unsubscribe(victim);
        Record(3);  // hears the next event only
    });
    victim = Record(2);
    events->FireNow(nullptr, NumberEventArgs::Create(0));
    // The victim was still subscribed when this event began, yet it is skipped because it was
    // removed before its turn. The handler added during delivery is not called for this event
    // either.
    EXPECT_EQ(heard, (std::vector<int>{1}));
    heard.clear();
    events->FireNow(nullptr, NumberEventArgs::Create(5));
    EXPECT_EQ(heard, (std::vector<int>{305}));
    EXPECT_EQ(events->Count(NumberEventArgs::EventId()), 1);
}

TEST_F(EventFixture, MemberHandlersAreRemovedByOwnerAndFunction) {
    Listener a;
    DerivedListener b;
    events->Subscribe(&a, &Listener::OnNumber);
    // A repeated pair of object and function is refused, and the returned 0 marks that no
    // subscription was made.
    EXPECT_EQ(events->Subscribe(&a, &Listener::OnNumber), 0u);  // already there
    events->Subscribe(&b, &Listener::OnNumber);
    EXPECT_TRUE(events->Unsubscribe(&a, &Listener::OnNumber));
    EXPECT_FALSE(events->Unsubscribe(&a, &Listener::OnNumber));
    events->FireNow(nullptr, NumberEventArgs::Create(7));
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(b.heard, (std::vector<int>{7}));
    events->Subscribe(OtherEventArgs::EventId(), &b, &Listener::OnAny);
    events->FireNow(nullptr, OtherEventArgs::Acquire());
    EXPECT_EQ(b.heard.back(), -OtherEventArgs::EventId());
    EXPECT_TRUE(events->Unsubscribe(OtherEventArgs::EventId(), &b, &Listener::OnAny));
    // Only OnNumber is left on this object, as OnAny was removed just before, so the count is 1.
    EXPECT_EQ(events->UnsubscribeAll(static_cast<Listener*>(&b)), 1);
    EXPECT_FALSE(events->Check(NumberEventArgs::EventId()));
}

TEST_F(EventFixture, DeliveredArgumentsGoBackToThePoolCleared) {
    Record(1);
    // Taken before the event is created, so the difference in released objects is due to this one
    // event.
    auto before = framework::ReferencePool::Info<NumberEventArgs>();
    NumberEventArgs* first = NumberEventArgs::Create(9);
    events->Fire(nullptr, first);
    Frame();
    auto after = framework::ReferencePool::Info<NumberEventArgs>();
    EXPECT_EQ(after.released, before.released + 1);
    // The pointer can still be read after delivery because the pool keeps the object instead of
    // deleting it.
    EXPECT_EQ(first->value, 0);                    // cleared, and back in the pool
    EXPECT_EQ(NumberEventArgs::Create(4), first);  // reused
    // The reused object was not fired, so the test has to return it itself.
    framework::ReferencePool::Release(first);
}

TEST_F(EventFixture, DefaultHandlerHearsEventsWithoutSubscribers) {
    int unheard = 0;
    events->SetDefaultHandler([&](void*, const GameEventArgs&) { ++unheard; });
    events->FireNow(nullptr, OtherEventArgs::Acquire());
    Record(1);
    events->FireNow(nullptr, NumberEventArgs::Create(1));
    // The second event has a subscriber and so does not reach the default handler, which leaves
    // the count at 1.
    EXPECT_EQ(unheard, 1);
}

}  // namespace
