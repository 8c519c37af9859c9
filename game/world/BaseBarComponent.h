#pragma once
// A kind of world bar: items copied from one template under the bars' canvas, pooled, placed and
// refreshed every frame, and recycled once they have faded out.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/pool/ObjectPool.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace Marova {

class BaseBarItem;

// The pool entry of one item; letting go of it destroys the item's object.
class BarItemObject : public framework::PoolObjectBase {
public:
    static BarItemObject* Create(BaseBarItem* target);
    BaseBarItem* Item() const { return item_.Get(); }
    void Clear() override;
    void Release(bool isShutdown) override;

private:
    engine::Ref<BaseBarItem> item_;
};

class BaseBarComponent : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemTemplate;
    engine::Ref<engine::Transform> instanceRoot;
    int m_InstancePoolCapacity = 16;
    engine::Ref<engine::Canvas> m_CachedCanvas;
    std::vector<engine::Ref<BaseBarItem>> barItems;
    framework::ObjectPool<BarItemObject>* m_BarItemObjectPool = nullptr;

    virtual std::string getPoolName() const { return "BarItem"; }
    // Run when the component starts: the canvas and the pool.
    virtual void StartBar();
    virtual void HideBar(BaseBarItem* item);

    // A free item from the pool, else a new copy of the template (or of `from`); the caller adds
    // it to barItems. Null without a root or a template with a bar item on it.
    BaseBarItem* CreateBarItem(engine::GameObject* from = nullptr);
    // Items in use, by the entity id of what they follow.
    BaseBarItem* FindItem(int entityId) const;

    void Start() override { StartBar(); }
    void Update() override;
    void OnDestroy() override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

protected:
    void Forget(BaseBarItem* item);
};

}  // namespace Marova
