#include "game/world/Reef.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Marova {

void Reef::initMatItem() {
    if (matItemReady_) return;
    matItemReady_ = true;
    engine::GameObject* model = matObject.Get();
    if (!model) return;
    // The group stands for all four slots, so the stock thresholds stay those of a coral.
    for (engine::Transform* child : model->GetTransform()->Children())
        if (child->ChildCount() == 5)
            for (int i = 0; i < 4; ++i) matItem.emplace_back(child);
    engine::Log::Info("Reef " + model->Name() + " parts: " + std::to_string(matItem.size()));
}

}  // namespace Marova
