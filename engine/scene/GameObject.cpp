/*
 * Turns changes of the active flag into lifecycle hooks and attaches components to their object.
 * An object is active only if it and its ancestors have activeSelf_ set, and SetActive walks the
 * subtree through ActivationChanged only when that combined answer flips. Going active, a
 * component gets Awake once, then OnEnable, then a place in the world's pendingStart_; going
 * inactive, its routines stop before OnDisable.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetGameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both values are false, so no hook runs until the parent is
    // activated.
    if (was != now) ActivationChanged(now);
}

void GameObject::ActivationChanged(bool nowActive) {
    // Components may add or remove components in their hooks: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (nowActive) {
            if (!c->awake_) {
                // Set before the call, so a hook that re-enters activation cannot run Awake twice.
                c->awake_ = true;
                c->Awake();
            }
            if (!ActiveInHierarchy()) return;  // Awake deactivated us
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_) world_->pendingStart_.emplace_back(c);
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->StopAllRoutines();
            c->OnDisable();
        }
    }
    auto children = transform_->Children();  // a hook may reparent
    for (auto* ch : children) {
        GameObject* g = ch->GetGameObject();
        // A child with its own flag off is inactive either way, so its subtree is skipped.
        if (g->activeSelf_ && ch->Parent() == transform_) g->ActivationChanged(nowActive);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_) c->OnTransformParentChanged();
}

const std::string& GameObject::LayerName() const { return world_->GetLayers().LayerToName(layer_); }

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    if (ActiveInHierarchy()) {
        raw->awake_ = true;
        raw->Awake();
        // Awake may have disabled the component, deactivated the object or already led to
        // OnEnable, so all three are checked after it.
        if (raw->enabled_ && ActiveInHierarchy() && !raw->enabledCalled_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
            world_->pendingStart_.emplace_back(raw);
        }
    }
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->Find(nameOrPath) : nullptr;
}

}  // namespace engine
