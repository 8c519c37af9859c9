#pragma once
// Light: the scene's directional light, shining along its object's forward (+z), with the ambient
// term the back end adds everywhere. Only data here; the first enabled one lights the world.
// Scene values: {"color": [r,g,b,a], "intensity": 1, "ambient": [r,g,b,a]}
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
    MAROVA_COMPONENT(Light)
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.38f, 0.42f, 0.5f, 1};

    void Read(const json::Value& value, LoadContext& ctx) override;
};

}  // namespace engine
