/*
 * Drives one dock sign. born and Init both bind build id, equipment type and owner through Setup,
 * then differ in whether ShowButton leaves the marker or the button visible. FindParts fills the
 * references that Read left empty and connects the button to btnClick, which asks for a rank
 * upgrade of the stored m_farmType. leave goes back to the marker and keeps the binding.
 */
#include "game/world/DockSignItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/shell/GameEntry.h"

namespace Marova {

void DockSignItem::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    ctx.RefLater(value, "dockBtn", [this](engine::GameObject* go) { dockBtn = go; });
    ctx.RefLater(value, "sign", [this](engine::GameObject* go) { sign = go; });
    uIParts.clear();
    auto it = value.FindMember("uIParts");
    if (it == value.MemberEnd() || !it->value.IsArray()) return;
    for (const auto& p : it->value.GetArray()) {
        if (!p.IsString()) continue;
        const std::string path = p.GetString();
        // Resolving waits until the load context runs the deferred step, so the lambda owns a copy
        // of the path. A path that doesn't resolve adds nothing, and uIParts can end up shorter
        // than the JSON array.
        ctx.Defer([this, path](engine::LoadContext& c) {
            if (engine::GameObject* go = c.Resolve(path)) uIParts.emplace_back(go);
        });
    }
}

// Without listed part panels, the children of "parts" are the panels.
void DockSignItem::FindParts() {
    if (!dockBtn) dockBtn = Part("dockBtn");
    if (!sign) sign = Part("sign");
    if (uIParts.empty())
        if (engine::GameObject* parts = Part("parts"))
            for (engine::Transform* child : parts->GetTransform()->Children()) uIParts.emplace_back(child->GetGameObject());
    if (auto* b = dockBtn ? dockBtn->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { btnClick(); });
}

void DockSignItem::Setup(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId,
                         EnumFarmEquip type) {
    // Stored before the base Init, so an override such as InScreen would already see the new type
    // if it were called from there.
    m_cityId = buildId;
    m_farmType = type;
    BaseBarItem::Init(std::move(owner), parentCanvas);
    // A None sign sends its panels no type, so they keep whatever they had.
    if (type == EnumFarmEquip::None) return;
    for (const auto& part : uIParts)
        if (auto* panel = part ? part->GetComponent<IEquipPartsPanel>() : nullptr) panel->setEquipType(type);
}

void DockSignItem::ShowButton(bool on) {
    // Button and marker are kept opposite; a sign that lacks one of them still switches the other.
    if (engine::GameObject* b = dockBtn.Get()) b->SetActive(on);
    if (engine::GameObject* s = sign.Get()) s->SetActive(!on);
}

void DockSignItem::born(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId,
                        EnumFarmEquip type) {
    engine::Log::Info("dock sign born");
    Setup(std::move(owner), parentCanvas, buildId, type);
    ShowButton(false);
}

void DockSignItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, int buildId,
                        EnumFarmEquip type) {
    engine::Log::Info("dock sign init");
    Setup(std::move(owner), parentCanvas, buildId, type);
    ShowButton(true);
}

void DockSignItem::leave() {
    engine::Log::Info("dock sign leave");
    ShowButton(false);
}

void DockSignItem::btnClick() {
    if (engine::GameObject* b = dockBtn.Get()) engine::Tweens::ShakeScale(b->GetTransform(), 0.1f, 0.2f, 1, 10, true);
    if (GameEntry::PlayerAction) GameEntry::PlayerAction->upEquipRank(m_farmType);
}

bool DockSignItem::InScreen() { return OwnerInSight(m_farmType == EnumFarmEquip::Fishingrod ? 5.f : 4.f); }

}  // namespace Marova
