#pragma once
// GameObject: a named node of the scene with a layer, an active flag, a Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Name of the layer (from the world's layer table).
    const std::string& LayerName() const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    World* GetWorld() const { return world_; }
    // Name of the scene this object was loaded with ("" for objects made at run time).
    const std::string& SceneName() const { return sceneName_; }
    void SetSceneName(std::string s) { sceneName_ = std::move(s); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_->Children())
            if (auto* t = ch->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (auto* ch : transform_->Children()) ch->GetGameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->Parent() ? g->transform_->Parent()->GetGameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    // Scene-wide lookup: "Main" finds the first active object of that name; "role/puppet" walks from a
    // root object named "role" (inactive objects are found by path, as scenes expect).
    static GameObject* Find(std::string_view nameOrPath);

    // The template node this object was built from (Instantiate of a live object rebuilds from it).
    std::shared_ptr<const json::Document> sourceDoc;
    const json::Value* sourceNode = nullptr;

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void ActivationChanged(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
