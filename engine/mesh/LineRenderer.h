#pragma once
// LineRenderer: a polyline the window back end draws as a camera-facing ribbon (fishing and aiming
// lines). Only data here.
// Scene values: {"positions": [[x,y,z], ...], "width": 0.05, "endWidth": 0.05, "color": [r,g,b,a],
//   "endColor": [r,g,b,a], "useWorldSpace": true}
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component {
    MAROVA_COMPONENT(LineRenderer)
public:
    std::vector<Vector3> positions;
    float startWidth = 0.05f, endWidth = 0.05f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    // False: positions are in this object's space.
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Keeps capacity, so a line redrawn every frame does not allocate.
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < PositionCount()) positions[static_cast<size_t>(i)] = p;
    }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Read(const json::Value& value, LoadContext& ctx) override;
};

}  // namespace engine
