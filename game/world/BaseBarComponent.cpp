/*
 * An item is made or taken from the pool by CreateBarItem, put into barItems by the caller,
 * refreshed each frame by Update and given back through HideBar. StartBar has to run with an
 * instance root first, since that is where the pool comes from. The component and the pool both
 * refer to the same items, so HideBar takes an item off the list and returns it to the pool
 * together.
 */
#include "game/world/BaseBarComponent.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "framework/event/ReferencePool.h"
#include "game/shell/GameEntry.h"
#include "game/world/BaseBarItem.h"

namespace Marova {

BarItemObject* BarItemObject::Create(BaseBarItem* target) {
    auto* entry = framework::ReferencePool::Acquire<BarItemObject>();
    entry->Initialize(target);
    entry->item_ = target;
    return entry;
}

void BarItemObject::Clear() {
    PoolObjectBase::Clear();
    item_.Reset();
}

void BarItemObject::Release(bool isShutdown) {
    BaseBarItem* item = item_.Get();
    if (isShutdown) return;  // the world takes its objects with it
    engine::World* world = engine::World::Current();
    if (item && world) world->Destroy(item->GetGameObject());
}

void BaseBarComponent::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    m_InstancePoolCapacity = engine::json::GetInt(value, "m_InstancePoolCapacity", m_InstancePoolCapacity);
    ctx.RefLater(value, "itemTemplate", [this](engine::GameObject* go) { itemTemplate = go; });
    ctx.RefLater(value, "instanceRoot", [this](engine::GameObject* go) {
        instanceRoot = go ? go->GetTransform() : nullptr;
    });
}

void BaseBarComponent::StartBar() {
    engine::Transform* root = instanceRoot.Get();
    if (!root) return;
    m_CachedCanvas = root->GetGameObject()->GetComponent<engine::Canvas>();
    // The pool is looked up by name before one is created, so a bar that starts when its named
    // pool already exists takes that one over.
    if (framework::ObjectPoolManager* pools = GameEntry::ObjectPool; pools && !m_BarItemObjectPool) {
        m_BarItemObjectPool = pools->GetObjectPool<BarItemObject>(getPoolName());
        if (!m_BarItemObjectPool)
            m_BarItemObjectPool = pools->CreateSingleSpawnObjectPool<BarItemObject>(getPoolName(), m_InstancePoolCapacity);
    }
    barItems.clear();
}

BaseBarItem* BaseBarComponent::CreateBarItem(engine::GameObject* from) {
    // A free pooled item is preferred, so the template argument counts only when the pool yields
    // none. An entry whose item no longer exists falls through to a new copy.
    if (m_BarItemObjectPool)
        if (BarItemObject* entry = m_BarItemObjectPool->Spawn())
            if (BaseBarItem* item = entry->Item()) return item;
    engine::GameObject* source = from ? from : itemTemplate.Get();
    engine::Transform* root = instanceRoot.Get();
    engine::World* world = engine::World::Current();
    if (!source || !root || !world) {
        engine::Log::Error(std::string(TypeName()) + ": no item template or instance root to make a bar item");
        return nullptr;
    }
    engine::GameObject* copy = world->Instantiate(source, root, false);
    auto* item = copy ? copy->GetComponent<BaseBarItem>() : nullptr;
    if (!item) {
        engine::Log::Error(std::string(TypeName()) + ": the item template " + source->Name() + " has no bar item");
        // The copy is already in the world at this point, so it is destroyed rather than left
        // under the root as a stray object.
        if (copy) world->Destroy(copy);
        return nullptr;
    }
    copy->GetTransform()->SetLocalScale(engine::Vector3(1));
    if (m_BarItemObjectPool) m_BarItemObjectPool->Register(BarItemObject::Create(item), true);
    return item;
}

// Items without an owner are passed over, and the first match wins if two follow the same entity.
BaseBarItem* BaseBarComponent::FindItem(int entityId) const {
    for (const auto& ref : barItems)
        if (BaseBarItem* item = ref.Get(); item && item->Owner() && item->Owner()->Id == entityId) return item;
    return nullptr;
}

void BaseBarComponent::Update() {
    // The walk runs backwards because the loop removes entries, here or through HideBar. With
    // three items, removing index 1 shifts the old index 2 down, but that one has already been
    // handled and index 0 stays put.
    for (size_t i = barItems.size(); i-- > 0;) {
        BaseBarItem* item = barItems[i].Get();
        if (!item) {
            barItems.erase(barItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!item->Refresh(false)) HideBar(item);
    }
}

void BaseBarComponent::Forget(BaseBarItem* item) {
    auto it = std::find_if(barItems.begin(), barItems.end(), [item](const auto& r) { return r.Get() == item; });
    if (it != barItems.end()) barItems.erase(it);
}

void BaseBarComponent::HideBar(BaseBarItem* item) {
    if (!item) return;
    // Reset comes before the return to the pool, so a pooled item is inactive and has no owner.
    item->Reset();
    Forget(item);
    if (m_BarItemObjectPool) m_BarItemObjectPool->UnspawnTarget(item);
}

// The pool belongs to the world's pool manager and goes with it.
void BaseBarComponent::OnDestroy() {
    m_BarItemObjectPool = nullptr;
    barItems.clear();
}

}  // namespace Marova
