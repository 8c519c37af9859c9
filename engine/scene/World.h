#pragma once
// The world: every live object, the frame loop, the systems and the layer table.
// One world is current at a time (tests make their own); static helpers (Time, GameObject::Find)
// use it.
#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Prefab.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds a template (or a scene's root objects) under parent. Returns the root (for a scene,
    // the first root). Objects become active, and awake, after every reference has resolved.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, const std::string& sceneName = {});
    // Copies a live object by rebuilding it from the template node it came from.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* InstantiateNode(const std::shared_ptr<const json::Document>& doc, const json::Value& node,
                                Transform* parent, const std::string& sourceName, const std::string& sceneName = {});

    // Deferred to the end of the frame. A GameObject takes its children with it.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    // Destroys every root object loaded with this scene name.
    void UnloadScene(const std::string& sceneName);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // The first live component of type T (on an active object unless includeInactive).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : live_)
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyPending() && (includeInactive || c->IsActiveAndEnabled()))
                return t;
        return nullptr;
    }
    GameObject* Find(std::string_view nameOrPath) const;
    size_t ObjectCount() const { return objects_.size(); }

    TimeState& GetTime() { return time_; }
    ComponentRegistry& Registry() { return registry_; }
    Layers& GetLayers() { return layers_; }

    template <class T> T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        AddSystemImpl(std::move(s));
        return raw;
    }
    template <class T> T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame as the design orders it; render (window only) sits between LateUpdate and EndFrame.
    void Frame(float unscaledDt);
    void BeginFrame(float unscaledDt);  // time bookkeeping
    void RunFixedSteps();
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();  // end-of-frame routines, deferred destroys, frame counter + 1

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void AddSystemImpl(std::unique_ptr<System> s);
    static void RunStarts(std::vector<Ref<Component>>& pending, std::vector<Ref<Component>>& batch);
    void RegisterComponent(Component* c);
    void UnlistComponent(Component* c);
    void CompactHookLists();
    void ActivateTree(GameObject* go);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RootAdded(GameObject* go);
    void RootRemoved(GameObject* go);
    GameObject* BuildNode(const std::shared_ptr<const json::Document>& doc, const json::Value& node, Transform* parent,
                          LoadContext& ctx, const std::string& sceneName);

    TimeState time_;
    ComponentRegistry registry_;
    Layers layers_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> live_;        // every component, in creation order
    // Per hook (fixed update, update, late update): the components that may have it, in creation
    // order. One found to have only the empty base hook leaves that list at the end of the frame.
    std::vector<Component*> hookLists_[3];
    bool hookListsDirty_ = false;
    // Types seen with only the empty base hook; their other instances (inactive ones included, never
    // called) leave the list too, and new ones are not listed.
    std::vector<std::type_index> baseHookTypes_[3];
    bool hookTypesLearned_ = false;
    bool HasBaseHook(int k, const std::type_index& t) const;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<Ref<GameObject>> destroyBatch_;
    std::vector<Ref<Component>> destroyComponentBatch_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    float fixedAccumulator_ = 0;
    bool liveDirty_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
