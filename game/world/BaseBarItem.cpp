/*
 * Init binds an item to a follower record and shows it; Refresh then turns the record into a
 * screen point and, through ScreenToCanvas, into a position on the parent canvas. Update
 * separately handles visibility and drawing order. Opacity is the signal shared with the owning
 * component: once it reaches 0, Refresh answers false, and Reset makes the item ready for its next
 * use.
 */
#include "game/world/BaseBarItem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SoundExtension.h"

namespace Marova {

std::function<bool()> BaseBarItem::miniGameRunning;

namespace {

// Every item of a bar places itself on the same canvas each frame; the canvas plane and its inverse
// are worked out once per canvas and frame (the same sums as the screen-to-rectangle conversion).
struct CanvasPlane {
    // The null rectangle keeps an unused slot from matching a real canvas.
    const engine::RectTransform* rect = nullptr;
    std::int64_t frame = -1;
    bool ok = false;
    engine::Vector3 origin{0};
    engine::Vector3 normal{0, 0, 1};
    engine::Matrix4x4 toLocal{1};
};

// Eight slots are reused in turn. With more canvases than that in one frame, a plane is only
// worked out again, so the result stays the same.
bool ScreenToCanvas(const engine::RectTransform* rect, engine::Vector2 screenPoint, engine::Vector2& local) {
    static CanvasPlane planes[8];
    static size_t next = 0;
    const std::int64_t frame = engine::Time::FrameCount();
    CanvasPlane* plane = nullptr;
    for (CanvasPlane& p : planes)
        if (p.rect == rect && p.frame == frame) plane = &p;
    if (!plane) {
        plane = &planes[next++ % std::size(planes)];
        plane->rect = rect;
        plane->frame = frame;
        // The rectangle is brought up to date before its matrix is read, because the cached values
        // serve the rest of the frame.
        rect->ForceUpdate();
        const engine::Matrix4x4& m = rect->GetTransform()->LocalToWorldMatrix();
        plane->origin = engine::Vector3(m[3]);
        // The first two matrix columns are the canvas's x and y axes in the world, and their cross
        // product is the plane's normal. A canvas scaled to zero gives a normal that is not
        // finite, which the next check catches; that check also rejects a plane seen edge-on,
        // where the division below would blow up.
        plane->normal = glm::normalize(glm::cross(engine::Vector3(m[0]), engine::Vector3(m[1])));
        plane->ok = std::isfinite(plane->normal.x) && std::fabs(plane->normal.z) >= 1e-6f;
        plane->toLocal = glm::inverse(m);
    }
    if (!plane->ok) return false;
    // The ray from the screen point runs along +z and meets the canvas plane.
    const engine::Vector3 p(screenPoint, 0);
    // For a plane through (0, 0, 5) with normal (0, 0, 1) and screen point (3, 4), t is 5 and the
    // hit is (3, 4, 5); on an unscaled, unrotated canvas that is local (3, 4).
    const float t = glm::dot(plane->origin - p, plane->normal) / plane->normal.z;
    const engine::Vector3 world = p + engine::Vector3(0, 0, t);
    local = engine::Vector2(plane->toLocal * engine::Vector4(world, 1));
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

void BaseBarItem::CacheParts() {
    if (!m_CachedTransform) m_CachedTransform = GetComponent<engine::RectTransform>();
    if (!m_CachedCanvasGroup) m_CachedCanvasGroup = GetComponent<engine::CanvasGroup>();
    if (partsFound_) return;
    // Set before the call, so a FindParts that reaches CacheParts again does not recurse.
    partsFound_ = true;
    FindParts();
}

engine::GameObject* BaseBarItem::Part(const char* name) const {
    engine::Transform* t = GetTransform()->FindDeep(name);
    return t ? t->GetGameObject() : nullptr;
}

void BaseBarItem::Awake() {
    CacheParts();
    std::vector<engine::Button*> buttons;
    GetGameObject()->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
        b->onClick.AddListener([] {
            if (GameEntry::Sound) SoundExtension::PlaySound(*GameEntry::Sound, "BtnClick");
        });
}

// An item without a canvas group counts as fully opaque, so Refresh never reports it as faded out.
float BaseBarItem::Alpha() const { return m_CachedCanvasGroup ? m_CachedCanvasGroup->alpha : 1.f; }

void BaseBarItem::SetAlpha(float alpha) {
    if (m_CachedCanvasGroup) m_CachedCanvasGroup->alpha = alpha;
}

void BaseBarItem::Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas) {
    if (!owner) return;
    CacheParts();
    m_Owner = std::move(owner);
    m_ParentCanvas = parentCanvas;
    GetGameObject()->SetActive(true);
    // A fade still running from earlier use would lower the opacity again. The opacity must also
    // be back at 1 before Refresh, which otherwise returns before placing the item.
    StopAllRoutines();
    SetAlpha(1);
    // Passing true places the item once even for kinds whose keepFollow is false.
    Refresh(true);
}

void BaseBarItem::Reset() {
    StopAllRoutines();
    SetAlpha(1);
    m_Owner.reset();
    GetGameObject()->SetActive(false);
}

engine::Vector3 BaseBarItem::Anchor() const {
    if (!m_Owner) return engine::Vector3(0);
    // Here the offset is in the followed object's own space and turns and scales with it; without
    // such an object it is added along the world axes.
    if (engine::Transform* follow = m_Owner->Follow.Get()) return follow->TransformPoint(m_Owner->Offset);
    return m_Owner->Position + m_Owner->Offset;
}

bool BaseBarItem::Refresh(bool follow) {
    if (Alpha() <= 0) return false;
    if (!keepFollow() && !follow) return true;
    // A missing owner, camera or canvas answers true: the item stays where it is and is not
    // recycled.
    if (!m_Owner) return true;
    engine::Vector2 screenPoint;
    // A screen position other than zero replaces the world anchor; all zeros means none is set.
    if (m_Owner->screenPosition != engine::Vector3(0)) {
        screenPoint = engine::Vector2(m_Owner->screenPosition);
    } else {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return true;
        screenPoint = engine::Vector2(camera->WorldToScreenPoint(Anchor()));
    }
    engine::Canvas* canvas = m_ParentCanvas.Get();
    if (!canvas) return true;
    if (m_ParentRectOf != canvas || !m_ParentRect) {
        m_ParentRectOf = canvas;
        m_ParentRect = canvas->GetComponent<engine::RectTransform>();
    }
    engine::RectTransform* rect = m_ParentRect.Get();
    engine::Vector2 local;
    if (rect && ScreenToCanvas(rect, screenPoint, local)) {
        // Unmoved items stay untouched: a move marks the item's whole tree for a new layout.
        engine::Transform* t = GetTransform();
        const engine::Vector3 at(local.x, local.y, 0);
        if (t->LocalPosition() != at) t->SetLocalPosition(at);
    }
    return true;
}

// The view test and the depth order are not needed every frame.
void BaseBarItem::Update() {
    if (engine::Time::FrameCount() % 10 != 0) return;
    if (screenCheck()) {
        engine::Vector3 s = GetTransform()->LocalScale();
        // Scaling x to 0 hides the item while its object stays active, so this test goes on
        // running and can show it again.
        const float x = InScreen() ? 1.f : 0.f;
        if (s.x != x) {
            s.x = x;
            GetTransform()->SetLocalScale(s);
        }
    }
    if (!m_Owner || m_Owner->screenPosition != engine::Vector3(0)) return;
    engine::Camera* camera = engine::Camera::Main();
    auto* own = GetComponent<engine::Canvas>();
    if (!camera || !own) return;
    const float d = glm::distance(Anchor(), camera->GetTransform()->Position());
    // Nearer items draw on top: a distance of 12.7 gives order -12 and 300.2 gives -300. The floor
    // of -9999 bounds the order for far items.
    own->SetSortingOrder(std::max(-9999, -static_cast<int>(d)));
}

engine::Collider* BaseBarItem::hitCollider(float offset) const {
    engine::Transform* follow = m_Owner ? m_Owner->Follow.Get() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!follow || !camera) return nullptr;
    const engine::Vector3 at = follow->Position();
    const float length = glm::length(at);
    // Up points away from the world's origin. An object at (0, 0, 10) with offset 2 is aimed at as
    // (0, 0, 12); at the origin itself, where no direction exists, the y axis stands in.
    const engine::Vector3 up = length > 0 ? at / length : engine::Vector3(0, 1, 0);
    const engine::Vector3 from = camera->GetTransform()->Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, at + up * offset - from, hit)) return nullptr;
    return hit.collider;
}

bool BaseBarItem::OwnerInSight(float offset) const {
    engine::Collider* hit = hitCollider(offset);
    engine::Transform* follow = m_Owner ? m_Owner->Follow.Get() : nullptr;
    if (!hit || !follow) return false;
    engine::Transform* parent = hit->GetTransform()->Parent();
    // The match is by name, between the parent of the hit collider and the followed object, so a
    // hit on a collider without a parent counts as out of sight.
    return parent && parent->GetGameObject()->Name() == follow->GetGameObject()->Name();
}

}  // namespace Marova
