#pragma once
// Typed pools of small reusable objects (event arguments, FSM states, pool entries). Acquire takes
// a free instance of the exact type or makes one; Release calls Clear() and keeps it for reuse, so
// steady-state event traffic allocates nothing.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace framework {

class IReference {
public:
    virtual ~IReference() = default;
    // Resets every field to its zero value; called when the object goes back to its pool.
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    bool inPool_ = false;
};

struct ReferencePoolInfo {
    std::size_t unused = 0;    // held by the pool, ready for reuse
    std::size_t using_ = 0;    // handed out and not yet released
    std::size_t acquired = 0;  // Acquire calls
    std::size_t released = 0;  // Release calls
    std::size_t created = 0;   // instances made because the pool was empty
};

class ReferencePool {
public:
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "pooled types derive from IReference");
        Collection& c = CollectionOf<T>();
        ++c.info.acquired;
        ++c.info.using_;
        if (!c.free.empty()) {
            IReference* r = c.free.back();
            c.free.pop_back();
            r->inPool_ = false;
            --c.info.unused;
            return static_cast<T*>(r);
        }
        ++c.info.created;
        return new T();
    }
    // Clears the object and keeps it for the next Acquire of its type. Null is ignored; releasing
    // twice is reported and ignored.
    static void Release(IReference* obj);
    // Makes count spare instances ahead of time (so the first frames do not allocate either).
    template <class T>
    static void Add(std::size_t count) {
        Collection& c = CollectionOf<T>();
        c.free.reserve(c.free.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            T* t = new T();
            t->inPool_ = true;
            c.free.push_back(t);
            ++c.info.unused;
        }
    }
    template <class T>
    static ReferencePoolInfo Info() {
        return CollectionOf<T>().info;
    }
    // Deletes every unused instance of every type (handed-out ones stay with their holders).
    static void ClearAll();

private:
    struct Collection {
        std::vector<IReference*> free;
        ReferencePoolInfo info;
        ~Collection();
    };
    template <class T>
    static Collection& CollectionOf() {
        static Collection& c = Get(std::type_index(typeid(T)));
        return c;
    }
    static Collection& Get(std::type_index type);
    static std::unordered_map<std::type_index, std::unique_ptr<Collection>>& Collections();
};

}  // namespace framework
