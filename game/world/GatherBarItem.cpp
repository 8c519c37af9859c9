/*
 * Runs the life of a gain label: Init attaches it to its owner and loads material and number, then
 * Play starts the drift and the fade side by side. Reset ends the drift before the base class
 * resets the rest.
 */
#include "game/world/GatherBarItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/actions/UIItem.h"
#include "game/ui/UIExtension.h"

namespace Marova {

void GatherBarItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "item", [this](engine::GameObject* go) { item = go ? go->GetComponent<UIItem>() : nullptr; });
}

void GatherBarItem::FindParts() {
    if (!item) item = PartOf<UIItem>("item");
}

void GatherBarItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas,
                         EnumMaterial materid, std::int32_t number, bool keepFollow) {
    if (!owner) return;
    // Set before Play, which reads it to choose between drifting and staying with the owner.
    m_keepFollow = keepFollow;
    BaseBarItem::Init(std::move(owner), parentCanvas);
    if (item) item->loadData(materid, number, "+");
    Play();
}

void GatherBarItem::Play() {
    engine::Transform* t = GetTransform();
    // The drift's goal is counted from the present local height, so Play has to come after the
    // base Init.
    if (!m_keepFollow) engine::Tweens::LocalMoveY(t, t->LocalPosition().y + FloatUp, FloatSeconds);
    StartRoutine(FadeCo());
}

engine::Routine GatherBarItem::FadeCo() {
    co_await engine::Wait(KeepSeconds);
    if (m_CachedCanvasGroup) co_await UIExtension::FadeToAlpha(m_CachedCanvasGroup, 0, FadeOutSeconds);
    if (auto* own = GetComponent<engine::Canvas>()) own->SetSortingOrder(0);
}

void GatherBarItem::Reset() {
    // A drift still running would go on moving the label after its reset.
    engine::Tweens::KillTweensOf(GetTransform());
    BaseBarItem::Reset();
}

}  // namespace Marova
