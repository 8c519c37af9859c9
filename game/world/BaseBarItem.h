#pragma once
// One world bar: a small UI item on the bars' overlay canvas that sits at the screen point of what
// it follows (an entity's follower record). Opacity 0 means done: its component recycles it.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/base/UserData.h"
#include "game/world/EntityData.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Collider;
class RectTransform;
}  // namespace engine

namespace Marova {

// The city id some forms are opened with (the city's rank-up, shop and lane forms).
class CityIdParams : public framework::UserData {
public:
    explicit CityIdParams(int id = 0) : cityId(id) {}
    int cityId = 0;
};

class BaseBarItem : public engine::Component {
public:
    static constexpr float AnimationSeconds = 0.3f;
    static constexpr float KeepSeconds = 0.4f;
    static constexpr float FadeOutSeconds = 0.3f;

    // Whether the fishing game runs; the signs hide meanwhile. Set by the fishing game, false
    // until then.
    static std::function<bool()> miniGameRunning;
    static bool MiniGameRunning() { return miniGameRunning && miniGameRunning(); }

    engine::Ref<engine::Canvas> m_ParentCanvas;
    engine::RectTransform* m_CachedTransform = nullptr;
    engine::CanvasGroup* m_CachedCanvasGroup = nullptr;
    std::shared_ptr<EntityDataFollower> m_Owner;

    const std::shared_ptr<EntityDataFollower>& Owner() const { return m_Owner; }

    virtual bool keepFollow() const { return true; }
    virtual void Reset();
    // False once the item has faded out; otherwise places it (when it follows) and answers true.
    virtual bool Refresh(bool follow);
    virtual bool InScreen() { return true; }
    virtual bool screenCheck() const { return true; }

    void Init(std::shared_ptr<EntityDataFollower> owner, engine::Canvas* parentCanvas);
    float Alpha() const;
    void SetAlpha(float alpha);
    // The first collider the main camera sees on its way to the point offset above the followed
    // object (along the world's up there), or none.
    engine::Collider* hitCollider(float offset) const;
    // The signs' view test: the building itself is the first thing the camera sees there.
    bool OwnerInSight(float offset) const;

    void Awake() override;
    void Update() override;

protected:
    // The world point the item sits over.
    engine::Vector3 Anchor() const;
    // Own parts, then the widgets each kind finds by child name when the template leaves them
    // unset (FindParts, run once).
    void CacheParts();
    virtual void FindParts() {}
    engine::GameObject* Part(const char* name) const;
    template <class T>
    T* PartOf(const char* name) const {
        engine::GameObject* go = Part(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

private:
    bool partsFound_ = false;
    const engine::Canvas* m_ParentRectOf = nullptr;  // the canvas m_ParentRect belongs to
    engine::Ref<engine::RectTransform> m_ParentRect;
};

}  // namespace Marova
