/*
 * Finds the fill image, by scene value or by child name, places its parent once in Awake, and then
 * passes the fill amount through. Without an image, setting does nothing and reading gives 0.
 */
#include "game/avatar/LostBar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Marova {

void LostBar::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "m_HPBar",
                 [this](engine::GameObject* go) { m_HPBar = go ? go->GetComponent<engine::Image>() : nullptr; });
}

void LostBar::Awake() {
    // Copies of the bar template cannot name their own fill by path: it is the child "fill".
    if (!m_HPBar)
        if (engine::Transform* t = GetTransform()->Find("fill")) m_HPBar = t->GetGameObject()->GetComponent<engine::Image>();
    engine::Image* fill = m_HPBar.Get();
    engine::Transform* parent = fill ? fill->GetTransform()->Parent() : nullptr;
    auto* own = GetGameObject()->GetComponent<engine::RectTransform>();
    auto* rect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !rect) return;
    // The fill's parent is what moves: a height of 40 gives an offset of -10. When the fill is a
    // direct child, that parent is the bar itself.
    rect->SetAnchoredPosition({0, -own->SizeDelta().y / 4});
}

void LostBar::SetFill(float progress) {
    if (engine::Image* fill = m_HPBar.Get()) fill->SetFillAmount(progress);
}

float LostBar::Fill() const {
    engine::Image* fill = m_HPBar.Get();
    return fill ? fill->FillAmount() : 0.f;
}

}  // namespace Marova
