/*
 * Exercises the pool's cycle of acquire, release and acquire again, and its tolerance of a
 * repeated or null release. Counters are compared with a snapshot taken moments before, not with
 * fixed totals, so earlier use of the pool does not matter.
 */
#include <gtest/gtest.h>

#include "framework/event/ReferencePool.h"

namespace {

using framework::ReferencePool;

struct Payload : framework::IReference {
    int value = 0;
    void Clear() override { value = 0; }
};

TEST(ReferencePoolTest, ReleaseClearsAndAcquireReusesTheSameObject) {
    Payload* p = ReferencePool::Acquire<Payload>();
    p->value = 42;
    auto mid = ReferencePool::Info<Payload>();
    EXPECT_GE(mid.using_, 1u);
    ReferencePool::Release(p);
    // Reading through p after the release relies on the pool keeping the object instead of
    // deleting it.
    EXPECT_EQ(p->value, 0);
    auto info = ReferencePool::Info<Payload>();
    EXPECT_EQ(info.using_, mid.using_ - 1);
    EXPECT_EQ(info.unused, mid.unused + 1);
    Payload* again = ReferencePool::Acquire<Payload>();
    EXPECT_EQ(again, p);
    EXPECT_EQ(ReferencePool::Info<Payload>().created, info.created);
    ReferencePool::Release(again);
}

TEST(ReferencePoolTest, DoubleReleaseIsIgnored) {
    Payload* p = ReferencePool::Acquire<Payload>();
    ReferencePool::Release(p);
    auto info = ReferencePool::Info<Payload>();
    ReferencePool::Release(p);
    EXPECT_EQ(ReferencePool::Info<Payload>().unused, info.unused);
    ReferencePool::Release(nullptr);
}

}  // namespace
