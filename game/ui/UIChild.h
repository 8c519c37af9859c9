#pragma once
// Forms and widgets find their parts by object name anywhere below their root.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Marova {

// The T on the first object named `name` below root (depth first), or null.
template <class T>
T* FindChildComponent(engine::Transform* root, const char* name) {
    engine::Transform* t = root ? root->FindDeep(name) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace Marova
