/*
 * Looks up a scene object by Name() and numbers its direct children from 0, so under Dock the
 * first becomes Dock_0.
 */
#include "game/data/FormatNode.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Marova {

void FormatNode::Format() {
    engine::GameObject* root = engine::GameObject::Find(Name());
    // The component's own object stands in when the lookup finds nothing.
    if (!root) root = GetGameObject();
    const std::string prefix = root->Name();
    engine::Log::Info("FormatCommon " + root->Name() + " " + prefix);
    engine::Transform* t = root->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->GetGameObject()->SetName(prefix + "_" + std::to_string(i));
}

}  // namespace Marova
