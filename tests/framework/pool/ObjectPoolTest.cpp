/*
 * Checks who gets a pooled object and when the pool lets it go: by exceeding its capacity, by
 * sitting unused too long or by the pool being destroyed. Letting go calls the object's Release,
 * which here just sets a flag on the target, so the tests can see which entry went.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "framework/pool/ObjectPool.h"

namespace {

struct Item {
    bool destroyed = false;
};
struct ItemObject : framework::PoolObjectBase {
    // Takes the wrapper from the reference pool and ties it to the item, which is later found
    // again by its address.
    static ItemObject* Create(Item* item) {
        auto* o = framework::ReferencePool::Acquire<ItemObject>();
        o->Initialize(item, "item");
        return o;
    }
    void Release(bool) override { static_cast<Item*>(Target())->destroyed = true; }
};

TEST(ObjectPoolTest, SingleSpawnHandsEachEntryToOneUserAndTrimsToCapacity) {
    framework::ObjectPoolManager pools;
    auto* pool = pools.CreateSingleSpawnObjectPool<ItemObject>("BarItem", 2);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pools.CreateSingleSpawnObjectPool<ItemObject>("BarItem", 1), nullptr);
    EXPECT_EQ(pool->Spawn(), nullptr);
    Item a, b, c;
    // Passing true registers the entry as already in use, so Spawn cannot hand it out until it is
    // unspawned.
    pool->Register(ItemObject::Create(&a), true);
    pool->Register(ItemObject::Create(&b), true);
    EXPECT_EQ(pool->Spawn(), nullptr);  // both in use
    EXPECT_TRUE(pool->UnspawnTarget(&a));
    ItemObject* again = pool->Spawn();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Target(), &a);
    EXPECT_TRUE(pool->UnspawnTarget(&a));
    EXPECT_TRUE(pool->UnspawnTarget(&b));
    pool->Register(ItemObject::Create(&c), false);  // three entries, capacity 2: the oldest unused goes
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_TRUE(a.destroyed);
    // Of the unused entries, a was given back before b, so a is the one to go.
    EXPECT_FALSE(b.destroyed || c.destroyed);
    EXPECT_FALSE(pool->UnspawnTarget(&b));
}

}  // namespace

namespace {

TEST(ObjectPoolTest, UnusedEntriesExpireAfterTheirTime) {
    engine::World world;
    auto* pools = world.AddSystem(std::make_unique<framework::ObjectPoolManager>());
    auto* pool = pools->CreateSingleSpawnObjectPool<ItemObject>("Expiring", 8, 1.0f);
    Item a, b;
    pool->Register(ItemObject::Create(&a), false);
    pool->Register(ItemObject::Create(&b), true);
    // Three frames of 0.5 s make 1.5 s, past the 1 s limit. The capacity of 8 is never reached, so
    // expiry alone explains the loss of a.
    for (int i = 0; i < 3; ++i) world.Frame(0.5f);
    EXPECT_TRUE(a.destroyed);
    EXPECT_FALSE(b.destroyed);  // in use: kept
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_TRUE(pools->DestroyObjectPool<ItemObject>("Expiring"));
    // Destroying the pool releases entries that are still in use too.
    EXPECT_TRUE(b.destroyed);
}

}  // namespace
