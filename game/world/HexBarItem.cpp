/*
 * Fills the cost list and lays it out. UpdateUI compares the new costs with the snapshot in shown_
 * and, only when they differ, refills the list, renews the snapshot and clears flushLayout. Update
 * then calls UpdateLayout on each frame until the flag is set again.
 */
#include "game/world/HexBarItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/UtilsUtility.h"

namespace Marova {

void HexBarItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "item", [this](engine::GameObject* go) { item = go; });
    ctx.RefLater(value, "listObj", [this](engine::GameObject* go) { listObj = go ? go->GetTransform() : nullptr; });
    ctx.RefLater(value, "hint", [this](engine::GameObject* go) { hint = go ? go->GetComponent<engine::Text>() : nullptr; });
}

void HexBarItem::FindParts() {
    if (!item) item = Part("item");
    if (!listObj)
        if (engine::GameObject* list = Part("list")) listObj = list->GetTransform();
    if (!hint) hint = PartOf<engine::Text>("hint");
}

namespace {
// A missing tip gives a static string, so the returned reference outlives the call and callers
// need no null check.
const std::string& TipOf(const MaterialItem& m) {
    static const std::string none;
    return m.tip ? *m.tip : none;
}
}  // namespace

bool HexBarItem::Shows(const std::map<EnumMaterial, MaterialItem>& data) const {
    engine::Transform* list = listObj.Get();
    // The child count is compared as well, so a list whose views no longer match the snapshot is
    // refilled.
    if (!list || shown_.size() != data.size() || list->ChildCount() != static_cast<int>(data.size())) return false;
    size_t i = 0;
    for (const auto& [id, m] : data) {
        // Comparing by position works because the map iterates in key order, the order in which
        // UpdateUI filled shown_.
        const Shown& s = shown_[i++];
        if (s.id != id || s.number != m.number || s.tip != TipOf(m)) return false;
    }
    return true;
}

void HexBarItem::UpdateUI(const std::map<EnumMaterial, MaterialItem>& data) {
    CacheParts();
    if (Shows(data)) return;
    UtilsUtility::fillMaterialList(item.Get(), listObj.Get(), data);
    shown_.resize(data.size());
    size_t i = 0;
    for (const auto& [id, m] : data) {
        Shown& s = shown_[i++];
        s.id = id;
        s.number = m.number;
        s.tip = TipOf(m);
    }
    flushLayout = false;
}

void HexBarItem::Reset() {
    BaseBarItem::Reset();
    // An empty snapshot differs in size from any non-empty data, so the next UpdateUI refills the
    // list.
    shown_.clear();
}

// Labels measure themselves late: a view laid out before its text was measured comes out zero
// wide and is laid out again.
void HexBarItem::UpdateLayout() {
    engine::Transform* list = listObj.Get();
    if (!list) {
        // With no list there is nothing to lay out; setting the flag stops the calls from Update.
        flushLayout = true;
        return;
    }
    for (engine::Transform* child : list->Children()) {
        auto* rect = child->GetGameObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        if (rect->Size().x == 0) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
            // Leaves flushLayout false, so the next frame starts again from the first child.
            return;
        }
    }
    flushLayout = true;
}

void HexBarItem::Update() {
    BaseBarItem::Update();
    if (!flushLayout) UpdateLayout();
}

}  // namespace Marova
