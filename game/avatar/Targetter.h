#pragma once
// The hero's reach: a trigger volume on the hero's child "Targetter". Keeps the resource nodes in
// reach (in order of entry), the sea regions the hero is inside (in order of entry, repeats kept:
// a region may have several trigger pieces) and reports foreign bullets. The hero calls its hooks.
// The reach needs a kinematic body on its object: triggers only pair with something that moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/data/Enums.h"
#include "game/world/MatTargetable.h"

namespace engine {
class Collider;
}

namespace framework {
class UserData;
}

namespace Marova {

class EntityBullet;
class EntityLogicEx;

class Targetter : public engine::Component {
    MAROVA_COMPONENT(Targetter)
public:
    using TargetListener = std::function<void(EntityLogicEx*)>;
    using BulletListener = std::function<void(EntityBullet*)>;
    using AreaListener = std::function<void()>;

    std::uint32_t targetMask = 0xffffffffu;  // kept from the scene; not consulted
    std::int32_t ownerEntiyId = 0;
    // Shared so a gather request can carry the live list itself.
    std::shared_ptr<MatTargetList> m_TargetsInRange = std::make_shared<MatTargetList>();
    std::vector<EnumCity> m_AreasInRange;
    std::vector<int> m_HexEntityIdsInRange;

    bool HadTarget() const { return !m_TargetsInRange->empty(); }
    // The first live node in reach, or null.
    MatTargetable* FirstTarget() const;

    void OnInit(framework::UserData* entityData);
    void OnShow();
    void OnHide();
    void ClearTarget();
    virtual bool IsTargetableValid(const MatTargetable* targetable) const;

    // Listeners are named by their owner so the owner can take them back.
    void AddTargetListener(const void* owner, TargetListener fn) { acquiredTarget.push_back({owner, std::move(fn)}); }
    void AddBulletListener(const void* owner, BulletListener fn) {
        acquiredBulletTarget.push_back({owner, std::move(fn)});
    }
    void AddAreaListener(const void* owner, AreaListener fn) { changedAreas.push_back({owner, std::move(fn)}); }
    void RemoveListeners(const void* owner);

    const MatTargetList& GetAllTargets() const { return *m_TargetsInRange; }
    const std::vector<EnumCity>& GetAllAreas() const { return m_AreasInRange; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;

private:
    template <class Fn>
    struct Listener {
        const void* owner;
        Fn fn;
    };
    void CallTarget(EntityLogicEx* logic);
    void CallAreas();

    std::vector<Listener<TargetListener>> acquiredTarget;
    std::vector<Listener<BulletListener>> acquiredBulletTarget;
    std::vector<Listener<AreaListener>> changedAreas;
};

}  // namespace Marova
