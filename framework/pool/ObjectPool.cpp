/*
 * Runs the type-independent side of the pools: each frame one clock reading goes to every pool,
 * which drops its expired entries. Lookups match entry type and name together, so pools of
 * different types may share a name.
 */
#include "framework/pool/ObjectPool.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace framework {

// Outside a world the clock stands at 0, so pools work there but nothing ages.
double ObjectPoolClock() {
    return engine::World::Current() ? engine::Time::UnscaledTimeSinceStart() : 0.0;
}

void ObjectPoolManager::OnUpdate() {
    const double now = ObjectPoolClock();
    for (auto& p : pools_) p->ReleaseExpired(now);
}

ObjectPoolBase* ObjectPoolManager::Find(std::type_index type, const std::string& name) const {
    for (auto& p : pools_)
        if (p->ObjectType() == type && p->Name() == name) return p.get();
    return nullptr;
}

bool ObjectPoolManager::Destroy(std::type_index type, const std::string& name) {
    for (size_t i = 0; i < pools_.size(); ++i)
        if (pools_[i]->ObjectType() == type && pools_[i]->Name() == name) {
            // Erasing the owning pointer runs the pool's destructor, which drops its entries,
            // those in use included.
            pools_.erase(pools_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

}  // namespace framework
