#pragma once
// A hit-point bar: the fill slides from the old ratio to the new one, stays a moment, then fades;
// faded out, its component takes it back.
#include "engine/routine/Routine.h"
#include "game/world/BaseBarItem.h"

namespace engine {
class Image;
}

namespace Marova {

class HPBarItem : public BaseBarItem {
    MAROVA_COMPONENT(HPBarItem)
public:
    // By camp: the hero's side green, the monsters' red.
    static constexpr engine::Color campColor[2] = {{0, 0.85490197f, 0.21960784f, 1}, {0.9137255f, 0.10980392f, 0.25490198f, 1}};

    engine::Image* m_HPBar = nullptr;  // the fill

    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas, float fromHPRatio,
              float toHPRatio, int camp);
    void Reset() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void FindParts() override;

private:
    engine::Routine HPBarCo(float toHPRatio);
};

}  // namespace Marova
