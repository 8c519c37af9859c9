/*
 * Keeps reusable entries in typed pools that a manager owns and finds by entry type and name. A
 * user calls Spawn and, on null, creates an entry and passes it to Register as spawned; Unspawn
 * hands it back and stamps the time. Unspawned entries leave through capacity trimming, expiry or
 * ReleaseAllUnused, and the pool's destructor drops whatever remains. All these ways end in Drop,
 * which calls the entry's Release and then gives it to ReferencePool.
 */
#pragma once
// Pools of reusable objects by name (bar items and the like). Each pooled entry wraps a target (the
// thing handed out) and is created by the user, then registered. Single-spawn pools hand an entry
// to one user at a time. Beyond the capacity, unspawned entries are released (Release is the
// entry's chance to destroy its target).
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "framework/event/ReferencePool.h"

namespace framework {

class PoolObjectBase : public IReference {
public:
    void* Target() const { return target_; }
    const std::string& Name() const { return name_; }
    bool InUse() const { return spawnCount_ > 0; }
    double LastUseTime() const { return lastUseTime_; }
    // Only forgets the target. Whatever must be freed has to be freed in Release, which Drop calls
    // before it hands the entry to ReferencePool.
    void Clear() override {
        target_ = nullptr;
        name_.clear();
        spawnCount_ = 0;
        lastUseTime_ = 0;
    }

protected:
    // Leaves the spawn count and the last use time alone; Register sets both.
    void Initialize(void* target, std::string name = {}) {
        target_ = target;
        name_ = std::move(name);
    }
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // The pool lets go of the entry: free or destroy the target here.
    virtual void Release(bool isShutdown) {}

private:
    // Lets the pool write the private counters and call the protected hooks, which users of an
    // entry cannot do.
    template <class>
    friend class ObjectPool;
    void* target_ = nullptr;
    std::string name_;
    // Number of current users. It goes above 1 only in multi-spawn pools, because a single-spawn
    // pool hands out just the entries whose count is 0.
    int spawnCount_ = 0;
    double lastUseTime_ = 0;
};

class ObjectPoolBase {
public:
    virtual ~ObjectPoolBase() = default;
    const std::string& Name() const { return name_; }
    virtual std::type_index ObjectType() const = 0;
    virtual int Count() const = 0;
    virtual int CanReleaseCount() const = 0;
    virtual void ReleaseAllUnused() = 0;
    // The time must come from ObjectPoolClock, since the entries' last use times are stamped from
    // it.
    virtual void ReleaseExpired(double now) = 0;
    int Capacity() const { return capacity_; }
    float ExpireTime() const { return expireTime_; }

protected:
    std::string name_;
    int capacity_ = 0;
    float expireTime_ = 0;
};

template <class T>
class ObjectPool final : public ObjectPoolBase {
    static_assert(std::is_base_of_v<PoolObjectBase, T>);

public:
    ObjectPool(std::string name, int capacity, float expireTime, bool allowMultiSpawn) : multi_(allowMultiSpawn) {
        name_ = std::move(name);
        capacity_ = capacity;
        expireTime_ = expireTime;
    }
    ~ObjectPool() override {
        // Entries still in use are dropped too, so pointers held by users must not be used after
        // the pool is gone.
        for (T* o : objects_) Drop(o, true);
    }
    std::type_index ObjectType() const override { return std::type_index(typeid(T)); }
    int Count() const override { return static_cast<int>(objects_.size()); }
    int CanReleaseCount() const override {
        int n = 0;
        for (T* o : objects_) n += o->InUse() ? 0 : 1;
        return n;
    }

    // Adds an entry the caller created (the pool owns it from now on).
    void Register(T* obj, bool spawned) {
        if (!obj) {
            engine::Log::Error("ObjectPool '" + name_ + "': Register of a null object");
            return;
        }
        obj->spawnCount_ = spawned ? 1 : 0;
        obj->lastUseTime_ = Now();
        if (spawned) obj->OnSpawn();
        objects_.push_back(obj);
        // A spawned entry may push the pool over its capacity; an unspawned one may not. With
        // capacity 1 and one entry in use, a new unspawned entry is the only free one and is
        // released right here, so the caller must not rely on obj afterwards.
        if (!spawned) Trim();
    }
    bool CanSpawn() const { return Find() != nullptr; }
    // A free entry, or null (the caller then creates one and registers it as spawned).
    T* Spawn() {
        T* o = Find();
        if (!o) return nullptr;
        ++o->spawnCount_;
        o->lastUseTime_ = Now();
        o->OnSpawn();
        return o;
    }
    bool Unspawn(T* obj) { return obj ? UnspawnTarget(obj->Target()) : false; }
    bool UnspawnTarget(void* target) {
        for (T* o : objects_) {
            // Entries may share a target, so the search goes on past a match that is not in use.
            if (o->Target() != target || !o->InUse()) continue;
            o->OnUnspawn();
            --o->spawnCount_;
            o->lastUseTime_ = Now();
            // This can release the entry just handed back: with capacity 2 and three entries in
            // use, the first one returned is the only free one and goes at once.
            Trim();
            return true;
        }
        engine::Log::Error("ObjectPool '" + name_ + "': Unspawn of an object that is not in use here");
        return false;
    }
    void ReleaseAllUnused() override {
        // Runs from the back because ReleaseAt erases: only entries already visited change their
        // index.
        for (size_t i = objects_.size(); i-- > 0;)
            if (!objects_[i]->InUse()) ReleaseAt(i);
    }
    void ReleaseExpired(double now) override {
        // A zero, negative or infinite expiry time turns expiry off.
        if (expireTime_ <= 0 || expireTime_ == std::numeric_limits<float>::infinity()) return;
        // The comparison is strict: with an expiry of 60, an entry last used at 100 is still kept
        // at 160 and goes at the first update after that.
        for (size_t i = objects_.size(); i-- > 0;)
            if (!objects_[i]->InUse() && now - objects_[i]->lastUseTime_ > expireTime_) ReleaseAt(i);
    }

private:
    // Searches in registration order. A multi-spawn pool yields its first entry however many users
    // that one has.
    T* Find() const {
        for (T* o : objects_)
            if (multi_ || !o->InUse()) return o;
        return nullptr;
    }
    // Releases free entries from the front, the earliest registered first, until the count fits.
    // After a release the next entry slides into slot i, so i advances only past entries in use.
    // When all that remain are in use, the pool stays above its capacity.
    void Trim() {
        for (size_t i = 0; i < objects_.size() && static_cast<int>(objects_.size()) > capacity_;) {
            if (!objects_[i]->InUse())
                ReleaseAt(i);
            else
                ++i;
        }
    }
    void ReleaseAt(size_t i) {
        // The entry leaves the list before Drop runs, so its Release hook sees a pool that no
        // longer holds it.
        T* o = objects_[i];
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
        Drop(o, false);
    }
    static void Drop(T* o, bool isShutdown) {
        o->Release(isShutdown);
        ReferencePool::Release(o);
    }
    static double Now();

    std::vector<T*> objects_;
    bool multi_;
};

class ObjectPoolManager : public engine::System {
public:
    int Order() const override { return 700; }
    void OnUpdate() override;

    template <class T>
    ObjectPool<T>* CreateSingleSpawnObjectPool(const std::string& name, int capacity = std::numeric_limits<int>::max(),
                                               float expireTime = std::numeric_limits<float>::infinity()) {
        return Create<T>(name, capacity, expireTime, false);
    }
    template <class T>
    ObjectPool<T>* CreateMultiSpawnObjectPool(const std::string& name, int capacity = std::numeric_limits<int>::max(),
                                              float expireTime = std::numeric_limits<float>::infinity()) {
        return Create<T>(name, capacity, expireTime, true);
    }
    template <class T>
    bool HasObjectPool(const std::string& name) const {
        return GetObjectPool<T>(name) != nullptr;
    }
    template <class T>
    ObjectPool<T>* GetObjectPool(const std::string& name) const {
        // The downcast holds because Find matched typeid(T), which is what ObjectPool<T> reports
        // as its type. A null result stays null.
        return static_cast<ObjectPool<T>*>(Find(std::type_index(typeid(T)), name));
    }
    template <class T>
    bool DestroyObjectPool(const std::string& name) {
        return Destroy(std::type_index(typeid(T)), name);
    }
    int Count() const { return static_cast<int>(pools_.size()); }

private:
    template <class T>
    ObjectPool<T>* Create(const std::string& name, int capacity, float expireTime, bool multi) {
        // A duplicate yields null, not the existing pool, which stays as it was.
        if (Find(std::type_index(typeid(T)), name)) {
            engine::Log::Error("ObjectPoolManager: object pool '" + name + "' already exists");
            return nullptr;
        }
        auto pool = std::make_unique<ObjectPool<T>>(name, capacity, expireTime, multi);
        // Taken before the move empties the unique_ptr. It stays valid while the list grows, since
        // only the owning pointers move, and ends when the pool is destroyed.
        ObjectPool<T>* raw = pool.get();
        pools_.push_back(std::move(pool));
        return raw;
    }
    ObjectPoolBase* Find(std::type_index type, const std::string& name) const;
    bool Destroy(std::type_index type, const std::string& name);

    std::vector<std::unique_ptr<ObjectPoolBase>> pools_;
};

double ObjectPoolClock();
template <class T>
double ObjectPool<T>::Now() {
    return ObjectPoolClock();
}

}  // namespace framework
