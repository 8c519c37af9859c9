#pragma once
// The player's bag: units owned of each material. Every change rewrites "Player.Material"; the
// whole settings store goes to storage every 120th frame. Rules (costs, rewards) live with the
// action dispatcher; the bag only refuses to give what it does not hold.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/json/JsonWriter.h"
#include "game/data/Enums.h"
#include "game/data/MaterialString.h"

namespace Marova {

class DRMaterial;

class PlayerMaterial : public engine::Component {
    MAROVA_COMPONENT(PlayerMaterial)
public:
    static constexpr std::int64_t FlushEveryFrames = 120;

    void initMaterial();
    bool AddMaterial(EnumMaterial materialId, std::int32_t number);
    bool decMaterial(EnumMaterial materialId, std::int32_t number);
    std::int32_t getMaterialItemNumber(EnumMaterial materialId) const;
    const MaterialItem* getMaterialItem(EnumMaterial materialId) const;

    const DRMaterial* getItemById(EnumMaterial materid);
    // (source material, source units per unit), or none when the material has no recipe.
    std::optional<std::pair<EnumMaterial, std::int32_t>> getToExchange(EnumMaterial materid);
    // The material's BgColor: the package view's order.
    std::int32_t rank(const MaterialItem& item);

    // The shared view, sorted in place: newest change first / highest rank first.
    const std::vector<MaterialItem*>& materialSort();
    const std::vector<MaterialItem*>& materialSortByRank();
    // Stacks in the order they were first added (the saved order).
    const std::vector<std::unique_ptr<MaterialItem>>& Materials() const { return materials; }

    void Update() override;

    // The saved shape of a bag (the lane store uses it too): material name -> {"id", "number",
    // "lastAddTime", "tip", "numberPre"}; read back by each item's own id.
    using Bag = std::vector<std::unique_ptr<MaterialItem>>;
    static void WriteBag(framework::json::StringWriter& w, const Bag& bag);
    static bool ReadBag(const engine::json::Value& doc, Bag& bag);
    static MaterialItem* FindIn(const Bag& bag, EnumMaterial id);

private:
    MaterialItem* Find(EnumMaterial id) const;
    void Save();

    std::vector<std::unique_ptr<MaterialItem>> materials;
    std::vector<MaterialItem*> sortMaterias;
    std::unordered_map<std::int32_t, const DRMaterial*> m_cache_mater;
    framework::json::JsonWriter writer_;
};

}  // namespace Marova
