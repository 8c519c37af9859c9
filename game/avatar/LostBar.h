#pragma once
// The hero's small progress bar (a bar item of the custom bars): one fill image.
// Scene values: {"m_HPBar": "path/to/fill"}; without it the child "fill".
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace Marova {

class LostBar : public engine::Component {
    MAROVA_COMPONENT(LostBar)
public:
    engine::Ref<engine::Image> m_HPBar;

    void SetFill(float progress);
    float Fill() const;

    // The fill sits a quarter of the bar's height below its centre.
    void Awake() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
