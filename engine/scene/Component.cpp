/*
 * Implements a component's enable state and its answers when no GameObject is attached. SetEnabled
 * records the flag and delivers OnEnable or OnDisable, with enabledCalled_ keeping the two paired.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }
const std::string& Component::Name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->Name() : empty;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Here only the flag changes; GameObject::ActivationChanged reads it when the object becomes
    // active and delivers OnEnable then.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || !awake_) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) gameObject_->GetWorld()->pendingStart_.emplace_back(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

void PlaceholderComponent::Read(const json::Value& value, LoadContext&) { data_.CopyFrom(value, data_.GetAllocator()); }

}  // namespace engine
