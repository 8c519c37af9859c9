/*
 * Init attaches the bar through the base class, sets the old ratio and the colour, then starts
 * HPBarCo, which moves the fill, holds it and fades the group. The fill image is optional
 * throughout.
 */
#include "game/world/HPBarItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "game/ui/UIExtension.h"

namespace Marova {

void HPBarItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "m_HPBar", [this](engine::GameObject* go) { m_HPBar = go ? go->GetComponent<engine::Image>() : nullptr; });
}

void HPBarItem::FindParts() {
    if (!m_HPBar) m_HPBar = PartOf<engine::Image>("fill");
}

void HPBarItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, float fromHPRatio,
                     float toHPRatio, int camp) {
    if (!owner) return;
    BaseBarItem::Init(std::move(owner), parentCanvas);
    if (m_HPBar) {
        m_HPBar->SetFillAmount(fromHPRatio);
        // Any camp but 1 takes the first colour, so the index stays inside the array.
        m_HPBar->color = campColor[camp == 1 ? 1 : 0];
    }
    StartRoutine(HPBarCo(toHPRatio));
}

engine::Routine HPBarItem::HPBarCo(float toHPRatio) {
    // Without a fill the routine waits just as long, so the hold and fade keep their timing.
    if (m_HPBar) co_await UIExtension::SmoothValue(m_HPBar, toHPRatio, AnimationSeconds);
    else co_await engine::Wait(AnimationSeconds);
    co_await engine::Wait(KeepSeconds);
    if (m_CachedCanvasGroup) co_await UIExtension::FadeToAlpha(m_CachedCanvasGroup, 0, FadeOutSeconds);
}

void HPBarItem::Reset() {
    BaseBarItem::Reset();
    if (m_HPBar) m_HPBar->SetFillAmount(1);
}

}  // namespace Marova
