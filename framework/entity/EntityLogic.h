#pragma once
// Entities: instances of entity templates that the entity manager shows, hides, pools and
// attaches. The Entity component sits on the instance's root object; the logic is another
// component on the same object, created once per instance and reused with it.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/base/LogicRegistry.h"
#include "framework/base/UserData.h"

namespace engine {
class Transform;
}

namespace framework {

class EntityGroup;
class EntityLogic;
class EntityManager;

class Entity final : public engine::Component {
    MAROVA_COMPONENT(Entity)
public:
    int Id() const { return id_; }
    int SerialId() const { return serialId_; }  // of the show request
    const std::string& EntityAssetName() const { return assetName_; }
    EntityGroup* Group() const { return group_; }
    EntityLogic* Logic() const { return logic_; }
    Entity* Parent() const { return parent_; }
    const std::vector<Entity*>& Children() const { return children_; }
    bool IsShown() const { return shown_; }
    void OnDestroy() override;

private:
    friend class EntityManager;
    EntityManager* manager_ = nullptr;
    int id_ = 0;
    int serialId_ = 0;
    std::string assetName_;
    EntityGroup* group_ = nullptr;
    EntityLogic* logic_ = nullptr;
    LogicFactory factory_ = nullptr;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    bool shown_ = false;
};

// Base of every entity logic. Hooks, in the manager's order: OnInit (once per instance),
// OnShow, OnUpdate each frame while shown, OnAttached/OnAttachTo and OnDetached/OnDetachFrom,
// OnHide, then OnRecycle when the instance goes back to its group's pool.
class EntityLogic : public engine::Component {
public:
    Entity* GetEntity() const { return entity_; }
    int Id() const { return entity_ ? entity_->Id() : 0; }
    bool Available() const { return available_; }

    virtual void OnInit(UserData* userData) {}
    virtual void OnRecycle() {}
    virtual void OnShow(UserData* userData) {}
    virtual void OnHide(bool isShutdown, UserData* userData) {}
    virtual void OnAttached(EntityLogic* childEntity, engine::Transform* parentTransform, UserData* userData) {}
    virtual void OnDetached(EntityLogic* childEntity, UserData* userData) {}
    virtual void OnAttachTo(EntityLogic* parentEntity, engine::Transform* parentTransform, UserData* userData) {}
    virtual void OnDetachFrom(EntityLogic* parentEntity, UserData* userData) {}
    virtual void OnUpdate(float elapsed, float realElapsed) {}

private:
    friend class EntityManager;
    Entity* entity_ = nullptr;
    bool available_ = false;
};

}  // namespace framework
