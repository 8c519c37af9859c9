/*
 * Shows a signed number through one of two texts, picked by its sign, and leaves the drift and
 * fade to GatherBarItem's Play. The texts come from the prefab's references or, failing that, from
 * a search by part name.
 */
#include "game/world/FightBarItem.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Text.h"

namespace Marova {

void FightBarItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GatherBarItem::Read(value, ctx);
    ctx.RefLater(value, "numberDecTxt", [this](engine::GameObject* go) { numberDecTxt = go ? go->GetComponent<engine::Text>() : nullptr; });
    ctx.RefLater(value, "numberAddTxt", [this](engine::GameObject* go) { numberAddTxt = go ? go->GetComponent<engine::Text>() : nullptr; });
}

void FightBarItem::FindParts() {
    GatherBarItem::FindParts();
    if (!numberDecTxt) numberDecTxt = PartOf<engine::Text>("numberDecTxt");
    if (!numberAddTxt) numberAddTxt = PartOf<engine::Text>("numberAddTxt");
}

void FightBarItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, std::int32_t number) {
    if (!owner) return;
    // Play reads this flag, so it is set before; false lets the label drift.
    m_keepFollow = false;
    // The base Init is called directly because GatherBarItem's own would load a material and call
    // Play itself.
    BaseBarItem::Init(std::move(owner), parentCanvas);
    if (numberDecTxt) {
        numberDecTxt->SetText(std::to_string(number));
        // -5 shows "-5" here and hides the other text, 5 shows "+5" there, and 0 hides both.
        numberDecTxt->GetGameObject()->SetActive(number < 0);
    }
    if (numberAddTxt) {
        numberAddTxt->SetText("+" + std::to_string(number));
        numberAddTxt->GetGameObject()->SetActive(number > 0);
    }
    Play();
}

}  // namespace Marova
