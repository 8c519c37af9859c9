#pragma once
// Shows entities (asynchronously: the template loads over a later frame), hides them into their
// group's pool of hidden instances, reuses those for later shows of the same asset and logic type,
// attaches entities to each other and gives every shown entity its per-frame update.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "framework/entity/EntityLogic.h"

namespace engine {
class GameObject;
class Prefab;
class World;
}  // namespace engine

namespace framework {

class EventManager;
class ResourceManager;

class EntityGroup {
public:
    const std::string& Name() const { return name_; }
    float AutoReleaseInterval() const { return autoReleaseInterval_; }
    int Capacity() const { return capacity_; }
    float ExpireTime() const { return expireTime_; }
    int Priority() const { return priority_; }
    int EntityCount() const { return static_cast<int>(shown_.size()); }
    int PooledCount() const { return static_cast<int>(pooled_.size()); }
    const std::vector<Entity*>& Entities() const { return shown_; }
    engine::GameObject* Root() const { return root_.Get(); }
    bool HasEntity(const std::string& assetName) const;

private:
    friend class EntityManager;
    std::string name_;
    float autoReleaseInterval_ = 0;
    int capacity_ = 0;
    float expireTime_ = 0;
    int priority_ = 0;
    engine::Ref<engine::GameObject> root_;
    std::vector<Entity*> shown_;
    std::vector<Entity*> pooled_;  // hidden instances, ready for reuse
};

struct ShowEntityCallbacks {
    std::function<void(Entity* entity, float duration, UserData* userData)> success;
    std::function<void(int entityId, const std::string& assetName, const std::string& error, UserData* userData)>
        failure;
};

class EntityManager : public engine::System {
public:
    EntityManager();
    ~EntityManager() override;
    int Order() const override { return 800; }
    void OnAttach(engine::World& world) override;
    void OnUpdate() override;

    // Groups are kept for the run; the pool settings are recorded (hidden instances are kept).
    bool AddEntityGroup(const std::string& name, float autoReleaseInterval, int capacity, float expireTime,
                        int priority);
    bool HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(const std::string& name) const;
    int EntityGroupCount() const { return static_cast<int>(groups_.size()); }
    const std::vector<std::unique_ptr<EntityGroup>>& EntityGroups() const { return groups_; }

    // Fires ShowEntitySuccessEventArgs / ShowEntityFailureEventArgs as well as calling back.
    bool ShowEntity(int entityId, LogicFactory logic, const std::string& assetPath, const std::string& groupName,
                    int priority = 0, UserData* userData = nullptr, ShowEntityCallbacks callbacks = {});
    bool ShowEntity(int entityId, const std::string& logicTypeName, const std::string& assetPath,
                    const std::string& groupName, int priority = 0, UserData* userData = nullptr,
                    ShowEntityCallbacks callbacks = {});
    template <class T>
    bool ShowEntity(int entityId, const std::string& assetPath, const std::string& groupName, int priority = 0,
                    UserData* userData = nullptr, ShowEntityCallbacks callbacks = {}) {
        return ShowEntity(entityId, &MakeLogic<T>, assetPath, groupName, priority, userData, std::move(callbacks));
    }

    // Hiding an entity still loading cancels its show. Children are hidden first.
    bool HideEntity(int entityId, UserData* userData = nullptr);
    bool HideEntity(Entity* entity, UserData* userData = nullptr);
    void HideAllLoadedEntities(UserData* userData = nullptr);
    void HideAllLoadingEntities();
    // Shut-down: hides every entity with isShutdown = true.
    void Shutdown();

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool HasEntity(const std::string& assetName) const { return GetEntity(assetName) != nullptr; }
    Entity* GetEntity(int entityId) const;
    Entity* GetEntity(const std::string& assetName) const;
    void GetEntities(const std::string& assetName, std::vector<Entity*>& results) const;
    const std::vector<Entity*>& GetAllLoadedEntities() const { return shown_; }
    bool IsLoadingEntity(int entityId) const;
    int EntityCount() const { return static_cast<int>(shown_.size()); }
    int LoadingCount() const { return static_cast<int>(loading_.size()); }

    // Attaches child under parent (under the object at parentTransformPath below the parent's root
    // when given). A child attached elsewhere is detached first.
    bool AttachEntity(int childId, int parentId, const std::string& parentTransformPath = {},
                      UserData* userData = nullptr);
    bool AttachEntity(Entity* child, Entity* parent, const std::string& parentTransformPath = {},
                      UserData* userData = nullptr);
    bool DetachEntity(int childId, UserData* userData = nullptr);
    void DetachChildEntities(int parentId, UserData* userData = nullptr);
    Entity* GetParentEntity(int childId) const;
    void GetChildEntities(int parentId, std::vector<Entity*>& results) const;

private:
    struct Loading {
        int serialId = 0;
        int entityId = 0;
        std::string assetPath;
        std::string logicName;
        LogicFactory factory = nullptr;
        EntityGroup* group = nullptr;
        UserData* userData = nullptr;
        ShowEntityCallbacks callbacks;
    };
    friend class Entity;
    void Bind();
    bool Fail(int entityId, const std::string& logicName, const std::string& asset, const std::string& group,
              const std::string& error, UserData* userData, const ShowEntityCallbacks& callbacks);
    void OnLoaded(int serialId, const std::shared_ptr<const engine::Prefab>& prefab, float duration);
    void OnLoadFailed(int serialId, const std::string& error);
    Entity* TakeFromPool(EntityGroup& group, const std::string& asset, LogicFactory factory);
    Entity* Instantiate(const Loading& l, const engine::Prefab& prefab, std::string& error);
    void HideNow(Entity* entity, bool isShutdown, UserData* userData);
    void Forget(Entity* entity);  // its object is being destroyed

    engine::World* world_ = nullptr;
    EventManager* events_ = nullptr;
    ResourceManager* resources_ = nullptr;
    std::vector<std::unique_ptr<EntityGroup>> groups_;
    engine::Ref<engine::GameObject> root_;
    std::vector<Entity*> shown_;
    std::unordered_map<int, Entity*> byId_;
    std::vector<Loading> loading_;
    std::vector<engine::Ref<Entity>> updateScratch_;
    int nextSerial_ = 0;
};

}  // namespace framework
