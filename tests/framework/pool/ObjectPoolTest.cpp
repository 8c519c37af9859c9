#include <gtest/gtest.h>

#include "framework/pool/ObjectPool.h"

namespace {

struct Item {
    bool destroyed = false;
};
struct ItemObject : framework::PoolObjectBase {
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
    EXPECT_FALSE(b.destroyed || c.destroyed);
    EXPECT_FALSE(pool->UnspawnTarget(&b));
}

}  // namespace
