/*
 * Takes entities from a show request through loading, showing, attaching and hiding to a pool kept
 * per group. ShowEntity stores a Loading record under a new serial number and requests the prefab;
 * OnLoaded finds the record, reuses a pooled instance or builds one, registers it and calls the
 * logic's hooks. HideNow undoes this and puts the instance into its group's pool, where a later
 * OnLoaded can pick it up. byId_, shown_ and the group's shown_ list must agree, so OnLoaded,
 * HideNow and Forget update them together. A group must be added before entities can be shown in
 * it.
 */
#include "framework/entity/EntityManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceManager.h"

namespace framework {

namespace {
// Removes the pointer and keeps the order of the rest; the object itself is untouched, and a
// pointer that is not in the list changes nothing.
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

// Runs when the object is destroyed from outside, for instance with its world. manager_ is null
// once the manager is gone or has already forgotten the entity.
void Entity::OnDestroy() {
    if (manager_) manager_->Forget(this);
}

// Looks at shown entities only; pooled instances of the asset don't count.
bool EntityGroup::HasEntity(const std::string& assetName) const {
    for (Entity* e : shown_)
        if (e->EntityAssetName() == assetName) return true;
    return false;
}

EntityManager::EntityManager() {
    updateScratch_.reserve(256);
}

EntityManager::~EntityManager() {
    // The world destroys objects before systems, so normally nothing is left here.
    for (auto& g : groups_) {
        // Entities that outlive the manager must not call Forget on it from OnDestroy, so their
        // back pointers are cleared, for shown and pooled ones alike.
        for (Entity* e : g->shown_) e->manager_ = nullptr;
        for (Entity* e : g->pooled_) e->manager_ = nullptr;
    }
}

void EntityManager::OnAttach(engine::World& world) {
    world_ = &world;
    Bind();
}

// Fills in only what is still null, so it can be called repeatedly. AddEntityGroup and ShowEntity
// call it again because the event and resource managers may be added to the world after this
// system.
void EntityManager::Bind() {
    if (!world_) world_ = engine::World::Current();
    if (!world_) return;
    if (!events_) events_ = world_->GetSystem<EventManager>();
    if (!resources_) resources_ = world_->GetSystem<ResourceManager>();
}

bool EntityManager::AddEntityGroup(const std::string& name, float autoReleaseInterval, int capacity, float expireTime,
                                   int priority) {
    // A duplicate name returns false without a log line, while an empty name is logged.
    if (name.empty() || HasEntityGroup(name)) {
        if (name.empty()) engine::Log::Error("EntityManager: AddEntityGroup with an empty name");
        return false;
    }
    Bind();
    if (!world_) {
        engine::Log::Error("EntityManager: AddEntityGroup '" + name + "' without a world");
        return false;
    }
    // The common root is created with the first group, and later groups hang below it.
    if (!root_) root_ = world_->CreateGameObject("Entity Instances");
    auto g = std::make_unique<EntityGroup>();
    g->name_ = name;
    g->autoReleaseInterval_ = autoReleaseInterval;
    g->capacity_ = capacity;
    g->expireTime_ = expireTime;
    g->priority_ = priority;
    g->root_ = world_->CreateGameObject("Entity Group - " + name, root_->GetTransform());
    // Groups are held by unique_ptr, so the EntityGroup pointers kept in entities and Loading
    // records stay valid when this vector grows.
    groups_.push_back(std::move(g));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name_ == name) return g.get();
    return nullptr;
}

// Reports in a fixed order: log, the request's own callback, then the event. It returns false so
// that the show methods can return it directly.
bool EntityManager::Fail(int entityId, const std::string& logicName, const std::string& asset, const std::string& group,
                         const std::string& error, UserData* userData, const ShowEntityCallbacks& callbacks) {
    engine::Log::Error("EntityManager: show entity " + std::to_string(entityId) + " ('" + asset + "', group '" + group +
                       "') failed: " + error);
    if (callbacks.failure) callbacks.failure(entityId, asset, error, userData);
    if (events_) {
        auto* e = ShowEntityFailureEventArgs::Acquire();
        e->entityId = entityId;
        e->logicType = logicName;
        e->entityAssetName = asset;
        e->entityGroupName = group;
        e->errorMessage = error;
        e->userData = userData;
        events_->Fire(this, e);
    }
    return false;
}

bool EntityManager::ShowEntity(int entityId, const std::string& logicTypeName, const std::string& assetPath,
                               const std::string& groupName, int priority, UserData* userData,
                               ShowEntityCallbacks callbacks) {
    LogicFactory f = LogicRegistry::Find(logicTypeName);
    if (!f) {
        // Needed before Fail, which fires its event only if events_ has been found.
        Bind();
        return Fail(entityId, logicTypeName, assetPath, groupName,
                    "logic type '" + logicTypeName + "' is not registered", userData, callbacks);
    }
    return ShowEntity(entityId, f, assetPath, groupName, priority, userData, std::move(callbacks));
}

// True means that the load was requested, not that the entity is visible. A refused request also
// reaches the failure callback and the failure event, before this method returns.
bool EntityManager::ShowEntity(int entityId, LogicFactory logic, const std::string& assetPath,
                               const std::string& groupName, int priority, UserData* userData,
                               ShowEntityCallbacks callbacks) {
    Bind();
    EntityGroup* group = GetEntityGroup(groupName);
    std::string problem;
    if (!logic)
        problem = "no logic type given";
    else if (assetPath.empty())
        problem = "empty asset path";
    else if (!group)
        problem = "entity group '" + groupName + "' does not exist";
    else if (HasEntity(entityId))
        problem = "an entity with this id is already shown";
    else if (IsLoadingEntity(entityId))
        problem = "an entity with this id is already loading";
    else if (!resources_)
        problem = "no resource manager";
    if (!problem.empty()) return Fail(entityId, {}, assetPath, groupName, problem, userData, callbacks);

    Loading l;
    l.serialId = ++nextSerial_;
    l.entityId = entityId;
    l.assetPath = assetPath;
    l.factory = logic;
    l.group = group;
    l.userData = userData;
    l.callbacks = std::move(callbacks);
    // The callbacks capture the serial and not the id or a pointer into loading_. If id 7 is
    // hidden while loading and shown again, the new request has another serial, so the old
    // callback finds no record and does nothing.
    const int serial = l.serialId;
    // Stored before LoadAsset is called, so that a callback finds the record even if it runs
    // inside that call.
    loading_.push_back(std::move(l));
    LoadAssetCallbacks cb;
    cb.success = [this, serial](const std::string&, const Asset& a, float duration, UserData*) {
        OnLoaded(serial, a.prefab, duration);
    };
    cb.failure = [this, serial](const std::string&, const std::string& error, UserData*) {
        OnLoadFailed(serial, error);
    };
    resources_->LoadAsset(assetPath, AssetType::Prefab, priority, std::move(cb), userData);
    return true;
}

void EntityManager::OnLoadFailed(int serialId, const std::string& error) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
    if (it == loading_.end()) return;  // hidden while loading
    Loading l = std::move(*it);
    // Removed before Fail runs, so that a failure callback may request the same id again without
    // being told it is still loading.
    loading_.erase(it);
    Fail(l.entityId, {}, l.assetPath, l.group->Name(), error, l.userData, l.callbacks);
}

// Asset and factory must both match, because an instance keeps the logic it was built with. The
// search starts at the instance that has been in the pool longest.
Entity* EntityManager::TakeFromPool(EntityGroup& group, const std::string& asset, LogicFactory factory) {
    for (size_t i = 0; i < group.pooled_.size(); ++i) {
        Entity* e = group.pooled_[i];
        if (e->assetName_ == asset && e->factory_ == factory) {
            group.pooled_.erase(group.pooled_.begin() + static_cast<std::ptrdiff_t>(i));
            return e;
        }
    }
    return nullptr;
}

// Builds an instance below the group's root, gives it an Entity and a logic, links the two and
// calls OnInit. A pooled instance skips this method, so OnInit runs once per instance. On failure
// it returns null with the reason in error.
Entity* EntityManager::Instantiate(const Loading& l, const engine::Prefab& prefab, std::string& error) {
    if (!prefab.RootNode()) {
        error = "the asset is a scene, not an entity template";
        return nullptr;
    }
    engine::GameObject* go = world_->Instantiate(prefab, l.group->Root() ? l.group->Root()->GetTransform() : nullptr);
    if (!go) {
        error = "the template did not build";
        return nullptr;
    }
    // Made before the template's own components are searched, because its type name is what they
    // are compared with. If the template already has such a logic, this one is dropped at the end
    // of the method.
    std::unique_ptr<engine::Component> made = l.factory();
    auto* logic = dynamic_cast<EntityLogic*>(made.get());
    if (!logic) {
        error = "the logic type does not derive from EntityLogic";
        // The object was already built in the world, so it must be removed here or it would stay
        // behind without an Entity.
        world_->DestroyImmediate(go);
        return nullptr;
    }
    // A template may carry its logic component already (with scene values): use that one.
    EntityLogic* existing = nullptr;
    for (auto& c : go->Components())
        if (auto* el = dynamic_cast<EntityLogic*>(c.get()); el && std::string_view(el->TypeName()) == logic->TypeName())
            existing = el;
    Entity* entity = go->AddComponent<Entity>();
    entity->manager_ = this;
    entity->assetName_ = l.assetPath;
    entity->group_ = l.group;
    entity->factory_ = l.factory;
    entity->id_ = l.entityId;
    if (existing) {
        logic = existing;
    } else {
        // logic points at the same object as made, so made must give up ownership before the new
        // unique_ptr takes it; otherwise it would be deleted twice.
        made.release();
        go->AddComponent(std::unique_ptr<engine::Component>(logic));
    }
    entity->logic_ = logic;
    // Linked before OnInit so that the logic can use GetEntity() and Id() there. The entity is not
    // yet shown, and Available() is still false.
    logic->entity_ = entity;
    logic->OnInit(l.userData);
    return entity;
}

void EntityManager::OnLoaded(int serialId, const std::shared_ptr<const engine::Prefab>& prefab, float duration) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
    if (it == loading_.end()) return;  // hidden while loading
    Loading l = std::move(*it);
    // The record is moved out and erased before any hook runs, since hooks and callbacks may call
    // ShowEntity or HideEntity and change loading_.
    loading_.erase(it);

    Entity* entity = TakeFromPool(*l.group, l.assetPath, l.factory);
    if (entity) {
        // Only the id needs changing on a pooled instance: its asset and factory were matched, and
        // it comes from this group's own pool.
        entity->id_ = l.entityId;
    } else {
        std::string error;
        entity = Instantiate(l, *prefab, error);
        if (!entity) {
            Fail(l.entityId, {}, l.assetPath, l.group->Name(), error, l.userData, l.callbacks);
            return;
        }
    }
    entity->serialId_ = l.serialId;
    entity->shown_ = true;
    entity->GetGameObject()->SetActive(true);
    // The entity is registered before OnShow, so code called from that hook can already find it by
    // id. The success callback and the event follow the hook.
    byId_[entity->id_] = entity;
    shown_.push_back(entity);
    l.group->shown_.push_back(entity);
    EntityLogic* logic = entity->logic_;
    logic->available_ = true;
    logic->OnShow(l.userData);
    if (l.callbacks.success) l.callbacks.success(entity, duration, l.userData);
    if (events_) {
        auto* e = ShowEntitySuccessEventArgs::Acquire();
        e->entity = entity;
        e->entityId = entity->id_;
        e->logicType = logic->TypeName();
        e->duration = duration;
        e->userData = l.userData;
        events_->Fire(this, e);
    }
}

// For an entity still loading, only the record is dropped: the load may finish, but OnLoaded then
// ignores it, and no hook, callback or hide event runs.
bool EntityManager::HideEntity(int entityId, UserData* userData) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.entityId == entityId; });
    if (it != loading_.end()) {
        loading_.erase(it);
        return true;
    }
    Entity* e = GetEntity(entityId);
    if (!e) {
        engine::Log::Error("EntityManager: HideEntity " + std::to_string(entityId) + ": no such entity");
        return false;
    }
    HideNow(e, false, userData);
    return true;
}

bool EntityManager::HideEntity(Entity* entity, UserData* userData) {
    if (!entity || !entity->shown_ || entity->manager_ != this) {
        engine::Log::Error("EntityManager: HideEntity of an entity that is not shown");
        return false;
    }
    HideNow(entity, false, userData);
    return true;
}

// Hides one entity together with everything attached to it. With 3 attached to 2 and 2 attached to
// 1, hiding 1 recycles 3 first, then 2, then 1.
void EntityManager::HideNow(Entity* entity, bool isShutdown, UserData* userData) {
    // Children go first, then the link to the parent.
    while (!entity->children_.empty()) HideNow(entity->children_.back(), isShutdown, userData);
    // This also ends the loop above, as each hidden child removes itself from its parent's
    // children_. It must come before the erase from byId_, because DetachEntity looks the child up
    // by id.
    if (entity->parent_) DetachEntity(entity->id_, userData);
    EntityLogic* logic = entity->logic_;
    entity->shown_ = false;
    byId_.erase(entity->id_);
    Erase(shown_, entity);
    Erase(entity->group_->shown_, entity);
    // OnHide therefore runs with Available() false but with the object still active, while
    // OnRecycle runs after it has been deactivated.
    logic->available_ = false;
    logic->OnHide(isShutdown, userData);
    entity->GetGameObject()->SetActive(false);
    logic->OnRecycle();
    // Pooled only after both hooks, so a show request made from one of them can't take this
    // instance while it is still being hidden.
    entity->group_->pooled_.push_back(entity);
    // During Shutdown the hooks still run, but no event is fired.
    if (events_ && !isShutdown) {
        auto* e = HideEntityCompleteEventArgs::Acquire();
        e->entityId = entity->id_;
        e->entityAssetName = entity->assetName_;
        e->entityGroupName = entity->group_->Name();
        e->userData = userData;
        events_->Fire(this, e);
    }
}

void EntityManager::HideAllLoadedEntities(UserData* userData) {
    while (!shown_.empty()) HideNow(shown_.back(), false, userData);
}

void EntityManager::HideAllLoadingEntities() {
    loading_.clear();
}

void EntityManager::Shutdown() {
    // Dropping the pending records first means that a late load result finds nothing and shows
    // nothing.
    loading_.clear();
    while (!shown_.empty()) HideNow(shown_.back(), true, nullptr);
}

// Finds shown entities only; an id that is loading or pooled gives null.
Entity* EntityManager::GetEntity(int entityId) const {
    auto it = byId_.find(entityId);
    return it == byId_.end() ? nullptr : it->second;
}

// With several matches, the one shown earliest is returned, as shown_ keeps the order of showing.
Entity* EntityManager::GetEntity(const std::string& assetName) const {
    for (Entity* e : shown_)
        if (e->assetName_ == assetName) return e;
    return nullptr;
}

void EntityManager::GetEntities(const std::string& assetName, std::vector<Entity*>& results) const {
    results.clear();
    for (Entity* e : shown_)
        if (e->assetName_ == assetName) results.push_back(e);
}

bool EntityManager::IsLoadingEntity(int entityId) const {
    return std::any_of(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.entityId == entityId; });
}

bool EntityManager::AttachEntity(int childId, int parentId, const std::string& path, UserData* userData) {
    return AttachEntity(GetEntity(childId), GetEntity(parentId), path, userData);
}

bool EntityManager::AttachEntity(Entity* child, Entity* parent, const std::string& path, UserData* userData) {
    if (!child || !parent || !child->shown_ || !parent->shown_) {
        engine::Log::Error("EntityManager: AttachEntity needs two shown entities");
        return false;
    }
    if (child == parent) {
        engine::Log::Error("EntityManager: AttachEntity " + std::to_string(child->id_) + " to itself");
        return false;
    }
    // Walks up from the new parent. With 3 under 2 under 1, attaching 1 to 3 visits 3, 2 and then
    // 1, which is the child, so it is refused; HideNow could not end on such a ring.
    for (Entity* p = parent; p; p = p->parent_)
        if (p == child) {
            engine::Log::Error("EntityManager: AttachEntity would make a cycle");
            return false;
        }
    engine::Transform* target = parent->GetTransform();
    if (!path.empty()) {
        if (engine::Transform* t = target->Find(path))
            target = t;
        else
            engine::Log::Error("EntityManager: AttachEntity: entity " + std::to_string(parent->id_) +
                               " has no child '" + path + "'; attached to its root");
    }
    // A child has one parent at a time, so the old link is undone first, and both sides of it get
    // their detach hooks.
    if (child->parent_) DetachEntity(child->id_, userData);
    child->parent_ = parent;
    parent->children_.push_back(child);
    child->GetTransform()->SetParent(target, true);
    // The links and transforms are already in place when the hooks run, the child's before the
    // parent's.
    child->logic_->OnAttachTo(parent->logic_, target, userData);
    parent->logic_->OnAttached(child->logic_, target, userData);
    return true;
}

// Returns false without a log line when the id is not shown or has no parent. The links are cut on
// both sides before the hooks run, and the child moves back below its group's root.
bool EntityManager::DetachEntity(int childId, UserData* userData) {
    Entity* child = GetEntity(childId);
    if (!child || !child->parent_) return false;
    Entity* parent = child->parent_;
    child->parent_ = nullptr;
    Erase(parent->children_, child);
    if (child->group_->Root()) child->GetTransform()->SetParent(child->group_->Root()->GetTransform(), true);
    child->logic_->OnDetachFrom(parent->logic_, userData);
    parent->logic_->OnDetached(child->logic_, userData);
    return true;
}

void EntityManager::DetachChildEntities(int parentId, UserData* userData) {
    Entity* parent = GetEntity(parentId);
    if (!parent) return;
    while (!parent->children_.empty()) DetachEntity(parent->children_.back()->id_, userData);
}

Entity* EntityManager::GetParentEntity(int childId) const {
    Entity* e = GetEntity(childId);
    return e ? e->parent_ : nullptr;
}

// Gives a copy, so the caller may detach or hide the children while going through it. An unknown
// parent gives an empty list.
void EntityManager::GetChildEntities(int parentId, std::vector<Entity*>& results) const {
    results.clear();
    if (Entity* e = GetEntity(parentId)) results = e->children_;
}

// Removes a destroyed entity from the lists without calling hooks, firing events or pooling it.
// Its children stay shown but lose their parent.
void EntityManager::Forget(Entity* entity) {
    entity->manager_ = nullptr;
    if (entity->parent_) Erase(entity->parent_->children_, entity);
    for (Entity* c : entity->children_) c->parent_ = nullptr;
    entity->parent_ = nullptr;
    entity->children_.clear();
    // A pooled entity still holds its old id, which another shown entity may be using by now, so
    // byId_ is touched only for a shown one.
    if (entity->shown_) {
        auto it = byId_.find(entity->id_);
        if (it != byId_.end() && it->second == entity) byId_.erase(it);
    }
    Erase(shown_, entity);
    if (entity->group_) {
        Erase(entity->group_->shown_, entity);
        Erase(entity->group_->pooled_, entity);
    }
    entity->shown_ = false;
}

void EntityManager::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    // Logics may show and hide entities from their update: walk a snapshot.
    updateScratch_.clear();
    for (Entity* e : shown_) updateScratch_.emplace_back(e);
    for (auto& ref : updateScratch_) {
        Entity* e = ref.Get();
        // Checked again for each entry, because an earlier logic in this walk may have hidden or
        // destroyed the entity. One shown during the walk is not in the snapshot and gets its
        // first OnUpdate at the next call.
        if (e && e->shown_ && e->logic_->available_) e->logic_->OnUpdate(dt, realDt);
    }
    updateScratch_.clear();
}

}  // namespace framework
