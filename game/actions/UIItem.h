#pragma once
// One material icon: background tinted by the material's rank, the icon (or the stack icon),
// an amount with an optional prefix, an optional tip, and a count-up animation of the amount.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/data/Enums.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Marova {

class UIItem : public engine::Component {
    MAROVA_COMPONENT(UIItem)
public:
    // Widgets, set in the template (paths below the item) or found by these names.
    engine::Image* bgImage = nullptr;
    engine::Image* propImage = nullptr;
    engine::Image* mutiPropImage = nullptr;
    engine::Text* propNumber = nullptr;
    engine::Text* tipText = nullptr;
    bool setNumColor = false;
    int enoughColorIdx = 0;
    bool aniNumber = false;

    EnumMaterial materialId = EnumMaterial::None;
    std::string numberPre;
    int m_number = 0;

    // Whether the inventory holds at least `number` of a material. Set by the inventory; without
    // it every amount counts as affordable.
    static std::function<bool(EnumMaterial, int)> hasEnough;

    // None hides the widget; a new material reloads the icons and the background colour.
    void loadData(EnumMaterial id, int number, const std::string& numberPre);
    void loadData(int id, int number, const std::string& numberPre) {
        loadData(static_cast<EnumMaterial>(id), number, numberPre);
    }
    void updateNumber(int number, const std::string& numberPre = {});
    void setTip(const std::string& text);
    void loadSprite(const std::string& path);
    void loadLocalSprite(const std::string& key);
    // Counts the shown number up from curNumber to m_number.
    engine::Routine animUpdateNumber(int curNumber);

    void Awake() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    void ShowNumber(int number);
    void FindWidgets();
};

}  // namespace Marova
