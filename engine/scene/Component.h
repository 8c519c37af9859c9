#pragma once
// Component: behaviour attached to a GameObject, with the engine's lifecycle hooks.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class LoadContext;
class Routine;
class World;

using RoutineId = std::uint64_t;

// Declares the type name a component is registered and written under.
#define MAROVA_COMPONENT(T)                       \
public:                                           \
    static constexpr const char* kTypeName = #T;  \
    const char* TypeName() const override { return kTypeName; }

class Component : public Object {
public:
    ~Component() override;

    virtual const char* TypeName() const = 0;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Routines run on this component; they stop when it is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Scene values from a template or scene file. References to other objects go through ctx.
    virtual void Read(const json::Value& value, LoadContext& ctx) {}

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The per-frame hooks. The empty base versions mark the component, so the world stops calling
    // that hook on it (an override must not call the base version).
    virtual void Update() { baseHooks_ |= kBaseUpdate; }
    virtual void FixedUpdate() { baseHooks_ |= kBaseFixedUpdate; }
    virtual void LateUpdate() { baseHooks_ |= kBaseLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    // Called when the object's layer, or an ancestor's transform/active state changes hands
    // (systems that mirror scene state, like physics, listen here).
    virtual void OnTransformParentChanged() {}

    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    size_t liveIndex_ = static_cast<size_t>(-1);  // slot in the world's live list
    size_t hookIndex_[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
    static constexpr unsigned char kBaseFixedUpdate = 1, kBaseUpdate = 2, kBaseLateUpdate = 4;
    unsigned char baseHooks_ = 0;  // per-frame hooks found to be the empty base versions
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

// A component named in content whose type has no factory (yet). It keeps its JSON so nothing is lost.
class PlaceholderComponent final : public Component {
public:
    const char* TypeName() const override { return typeName_.c_str(); }
    const std::string& PlaceholderType() const { return typeName_; }
    const json::Document& Data() const { return data_; }
    void Read(const json::Value& value, LoadContext& ctx) override;
    void SetType(std::string t) { typeName_ = std::move(t); }

private:
    std::string typeName_;
    json::Document data_;
};

}  // namespace engine
