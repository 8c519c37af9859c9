/*
 * Keeps released objects in one free list per concrete type, held in a map built on first use.
 * Release resets an object before storing it, and the pool deletes whatever it still holds.
 */
#include "framework/event/ReferencePool.h"

#include <string>

#include "engine/core/Log.h"

namespace framework {

ReferencePool::Collection::~Collection() {
    for (IReference* r : free) delete r;
}

std::unordered_map<std::type_index, std::unique_ptr<ReferencePool::Collection>>& ReferencePool::Collections() {
    static std::unordered_map<std::type_index, std::unique_ptr<Collection>> collections;
    return collections;
}

ReferencePool::Collection& ReferencePool::Get(std::type_index type) {
    auto& all = Collections();
    auto it = all.find(type);
    if (it == all.end()) it = all.emplace(type, std::make_unique<Collection>()).first;
    return *it->second;
}

void ReferencePool::Release(IReference* obj) {
    if (!obj) return;
    if (obj->inPool_) {
        engine::Log::Error(std::string("ReferencePool: object of type '") + typeid(*obj).name() +
                           "' released twice; the second release is ignored");
        return;
    }
    Collection& c = Get(std::type_index(typeid(*obj)));
    obj->Clear();
    // Set after Clear, because a Clear that assigns a whole default object assigns the base part
    // too.
    obj->inPool_ = true;
    c.free.push_back(obj);
    ++c.info.unused;
    ++c.info.released;
    // Stops at zero, so the count cannot go negative.
    if (c.info.using_ > 0) --c.info.using_;
}

// Frees only idle objects; those in use and their count are untouched.
void ReferencePool::ClearAll() {
    for (auto& [type, c] : Collections()) {
        for (IReference* r : c->free) delete r;
        c->free.clear();
        c->info.unused = 0;
    }
}

}  // namespace framework
