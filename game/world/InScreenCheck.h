#pragma once
// Shows the visual of each child of a scene group (clouds and the like) only while the child can
// be seen: inside the viewport with a margin, inside the frustum, and not behind the planet.
// Checked twice a second.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Marova {

class InScreenCheck : public engine::Component {
    MAROVA_COMPONENT(InScreenCheck)
public:
    float m_checkTS = 0;
    engine::Vector3 m_dir{1};
    engine::Transform* yun = nullptr;

    void Start() override;
    void Update() override;
    // Visits every child now (the frame hook does it every half second).
    void CheckAll();
    bool InViewport(engine::Vector3 p) const;
    bool FrustumCheck(const engine::Camera& camera, engine::Vector3 p) const;
};

}  // namespace Marova
