#pragma once
// The cost panel over a locked tile: one material view per cost (paid amount, "/" and the total).
// Views that are still zero wide after a layout pass are laid out again on the next frame.
#include <map>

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

    void Update() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;
};

}  // namespace Marova
