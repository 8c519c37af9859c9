/*
 * Every half second CheckAll tests the position of each child and switches that child's own first
 * child on or off. InViewport goes from the viewport margin to the frustum and last to a terrain
 * ray, so most of the work is skipped for a point that fails early.
 */
#include "game/world/InScreenCheck.h"

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/shell/Constant.h"

namespace Marova {

void InScreenCheck::Start() {
    engine::Transform* t = GetGameObject()->GetTransform();
    yun = t->ChildCount() > 0 ? t->GetChild(0) : nullptr;
}

void InScreenCheck::Update() {
    m_checkTS += engine::Time::DeltaTime();
    if (m_checkTS <= 0.5f) return;
    m_checkTS = 0;
    CheckAll();
}

void InScreenCheck::CheckAll() {
    engine::Transform* t = GetGameObject()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child->ChildCount() == 0) continue;
        // The tested child itself stays as it is; only the object below it is switched.
        child->GetChild(0)->GetGameObject()->SetActive(InViewport(child->Position()));
    }
}

bool InScreenCheck::InViewport(engine::Vector3 p) const {
    engine::Camera* camera = engine::Camera::Main();
    // Without a main camera everything is hidden.
    if (!camera) return false;
    engine::Vector3 vp = camera->WorldToViewportPoint(p);
    if (vp.x < -0.2f || vp.x > 1.2f || vp.y < -0.2f || vp.y > 1.2f) return false;
    if (!FrustumCheck(*camera, p)) return false;
    engine::Vector3 from = camera->GetGameObject()->GetTransform()->Position();
    float len = glm::length(p);
    // Raises the point 5 units away from the world origin: at length 100 the ray aims at length
    // 105. A point at the origin has no direction and is used unchanged.
    engine::Vector3 above = len > 0 ? p / len * (len + 5) : p;
    engine::Vector3 dir = above - from;
    // A zero direction cannot be normalized for the ray.
    if (glm::length(dir) <= 0) return true;
    std::uint32_t mask = 0;
    int terrain = engine::LayerMask::NameToLayer(Constant::Layer::Terrain);
    // An unknown layer leaves the mask at 0, and the point then counts as visible.
    if (terrain >= 0) mask = 1u << terrain;
    engine::RaycastHit hit;
    if (!mask || !engine::Physics::Raycast(from, glm::normalize(dir), hit, camera->farClipPlane, mask, true))
        return true;
    // With the point 100 away, terrain hit at 80 hides it and terrain hit at 120 does not.
    return hit.distance > engine::math::Distance(from, p);
}

bool InScreenCheck::FrustumCheck(const engine::Camera& camera, engine::Vector3 p) const {
    const engine::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(camera);
    return engine::GeometryUtility::TestPlanesAABB(planes, engine::Aabb(p, engine::Vector3(12)));
}

}  // namespace Marova
