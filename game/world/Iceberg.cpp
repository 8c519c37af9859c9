/*
 * Passes each direct child of the model that has exactly five children to AddGroupParts, once per
 * component.
 */
#include "game/world/Iceberg.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Marova {

void Iceberg::initMatItem() {
    if (matItemReady_) return;
    // Set before the model check, so a missing model is not looked for again.
    matItemReady_ = true;
    engine::GameObject* model = matObject.Get();
    if (!model) return;
    for (engine::Transform* child : model->GetTransform()->Children())
        if (child->ChildCount() == 5) AddGroupParts(child);
    engine::Log::Info("Iceberg " + model->Name() + " parts: " + std::to_string(matItem.size()));
}

}  // namespace Marova
