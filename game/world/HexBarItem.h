#pragma once
// The cost panel over a locked tile: one material view per cost (paid amount, "/" and the total).
// Views that are still zero wide after a layout pass are laid out again on the next frame.
#include <map>
#include <string>
#include <vector>

#include "game/data/MaterialString.h"
#include "game/world/BaseBarItem.h"

namespace engine {
class Text;
}

namespace Marova {

class HexBarItem : public BaseBarItem {
    MAROVA_COMPONENT(HexBarItem)
public:
    engine::Ref<engine::GameObject> item;  // the material view template
    engine::Ref<engine::Transform> listObj;
    engine::Text* hint = nullptr;
    bool flushLayout = false;

    void UpdateUI(const std::map<EnumMaterial, MaterialItem>& data);
    void UpdateLayout();

    void Reset() override;
    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;

private:
    // What the list shows now: a tile refreshes its panel every few frames, mostly unchanged,
    // and refilling and laying out an unchanged list is the bars' biggest cost.
    struct Shown {
        EnumMaterial id;
        std::int32_t number;
        std::string tip;
    };
    std::vector<Shown> shown_;
    bool Shows(const std::map<EnumMaterial, MaterialItem>& data) const;
};

}  // namespace Marova
