#pragma once
// A damage number: red "-n" for a loss, green "+n" for a gain; it always drifts up and fades.
#include <cstdint>

#include "game/world/GatherBarItem.h"

namespace engine {
class Text;
}

namespace Marova {

class FightBarItem : public GatherBarItem {
    MAROVA_COMPONENT(FightBarItem)
public:
    engine::Text* numberDecTxt = nullptr;
    engine::Text* numberAddTxt = nullptr;

    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, std::int32_t number);
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;
};

}  // namespace Marova
