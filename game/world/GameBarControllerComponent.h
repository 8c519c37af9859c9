#pragma once
// Switches the world bars: off (scale zero) from the main scene's load until the player starts
// the game, then on a second later together with the tutorial; the tiles' panels also go while
// the fishing game runs.
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Marova {

class GameBarControllerComponent : public engine::Component {
    MAROVA_COMPONENT(GameBarControllerComponent)
public:
    static constexpr float StartDelay = 1;

    bool m_start = false;
    engine::Ref<engine::Transform> HexBarParent;

    bool isStart() const { return m_start; }
    void hideBar();
    void showBar();
    void startGuide();
    void hideHexBar();
    void showHexBar();

    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    engine::Routine StartLater();
};

}  // namespace Marova
