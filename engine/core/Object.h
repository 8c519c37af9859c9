#pragma once
// Base of everything that lives in the scene (game objects and components). A destroyed object's
// weak references turn null once the destroy has taken effect (end of frame).
#include <cstdint>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    bool IsAlive() const { return token_->alive; }
    // True from the Destroy call until the object is gone.
    bool IsDestroyPending() const { return destroyPending_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

protected:
    void MarkDead() { token_->alive = false; }
    friend class World;
    bool destroyPending_ = false;

private:
    std::uint64_t id_;
    std::shared_ptr<LifeToken> token_;
};

// A weak reference to a scene object: null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}  // NOLINT: implicit on purpose
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
