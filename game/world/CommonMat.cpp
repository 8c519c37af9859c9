/*
 * Builds the part list from the model's direct children in reverse and switches those parts by
 * stock. The tail of the list stays visible longest, so the reversal makes the last child vanish
 * first and child 0 last.
 */
#include "game/world/CommonMat.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Marova {

void CommonMat::initMatItem() {
    if (matItemReady_) return;
    matItemReady_ = true;
    engine::GameObject* model = matObject.Get();
    if (!model) return;
    engine::Transform* t = model->GetTransform();
    for (int i = t->ChildCount() - 1; i >= 0; --i) matItem.emplace_back(t->GetChild(i));
}

void CommonMat::UpdateMatParts() {
    int stock = 0, stockUp = 0;
    if (!StockOf(stock, stockUp)) return;
    const float ratio = stockUp > 0 ? static_cast<float>(stock) / static_cast<float>(stockUp) : 0.f;
    const int n = static_cast<int>(matItem.size());
    const int visible = VisibleParts(stock, stockUp, n);
    // With four children the list holds children 3, 2, 1, 0. A stock of 3 out of 10 gives 1.2,
    // rounded up to 2 parts, so indices 2 and 3 stay on: children 1 and 0.
    for (int i = 0; i < n; ++i)
        if (engine::Transform* part = matItem[static_cast<size_t>(i)].Get())
            part->GetGameObject()->SetActive(i >= n - visible);
    if (engine::GameObject* model = matObject.Get()) model->SetActive(ratio > 0);
    LiftColliders(ratio <= 0);
}

}  // namespace Marova
