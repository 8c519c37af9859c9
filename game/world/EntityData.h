#pragma once
// Show records: what travels with a show request to the entity's logic. The base carries the ids
// and the pose; each kind of world object adds what its logic needs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/base/UserData.h"
#include "game/world/MapRecords.h"

namespace Marova {

class DRHex;
class DRMonster;

class EntityData : public framework::UserData {
public:
    EntityData(int entityId, int typeId) : Id(entityId), TypeId(typeId) {}
    std::int32_t Id = 0;
    std::int32_t TypeId = 0;  // EnumEntity; the DREntity row gives asset and group
    std::int32_t DataId = 0;  // meaning by kind: tile type, build id, material, monster
    engine::Vector3 Position{0};
    engine::Quaternion Rotation{1, 0, 0, 0};
    engine::Vector3 Scale{1};  // read by the particle logics only
};

class EntityDataFollower : public EntityData {
public:
    using EntityData::EntityData;
    engine::Ref<engine::Transform> Follow;
    engine::Vector3 Offset{0};
    engine::Vector3 TargetPosition{0};
    engine::Vector3 screenPosition{0};
    float particleLoopTime = 0;  // > 0 forces the lifetime of a self-hiding particle
};

enum class EnumCoralChipShowType : std::int32_t { gather = 0, unlock = 1 };

class CoralChipEntityData : public EntityDataFollower {
public:
    CoralChipEntityData(int entityId, int typeId, EnumCoralChipShowType showType)
        : EntityDataFollower(entityId, typeId), m_showType(showType) {}
    EnumCoralChipShowType m_showType = EnumCoralChipShowType::gather;
};

class HexItemEntityData : public EntityData {
public:
    using EntityData::EntityData;
    MapHexItemPtr mapHexItem;
    HexItemInfo rawHexItemInfo;
    engine::Ref<engine::GameObject> target;
    const DRHex* rawHexRowData = nullptr;
    std::int32_t mapId = 0;
};

class CityEntityData : public EntityData {
public:
    CityEntityData(int entityId, int typeId, engine::GameObject* targetObject)
        : EntityData(entityId, typeId), target(targetObject),
          m_entityName(targetObject ? targetObject->Name() : std::string()) {}
    engine::Ref<engine::GameObject> target;
    std::string m_entityName;
    std::int32_t m_buildId = 0;
    std::int32_t mapId = 0;
    std::int32_t buildId() const { return m_buildId; }
    void buildId(std::int32_t id) { m_buildId = id; }
};

class ShipEntityData : public EntityData {
public:
    ShipEntityData(int entityId, int typeId, engine::GameObject* wayObject)
        : EntityData(entityId, typeId), way(wayObject) {}
    engine::Ref<engine::GameObject> way;  // its children are the way points
    std::int32_t wayIdx = 0;
    bool dir = true;  // towards higher way-point indices
};

class MatEntityData : public EntityData {
public:
    using EntityData::EntityData;
    engine::Ref<engine::GameObject> target;
    std::int32_t mapId = 0;
};

// The hero: its logic drives the scene's own body rather than a template of its own.
class PlayerEntityData : public EntityData {
public:
    using EntityData::EntityData;
    engine::Ref<engine::GameObject> sceneTarget;
};

class MonsterEntityData : public EntityData {
public:
    using EntityData::EntityData;
    engine::Ref<engine::GameObject> target;
    const DRMonster* monsterInfo = nullptr;
    std::int32_t mapId = 0;
};

// Advertising nodes: the type id is the node's ad entity (also its stock record and asset row).
class ADEntityData : public EntityData {
public:
    using EntityData::EntityData;
    engine::Ref<engine::GameObject> target;
};

using EntityDataPtr = std::shared_ptr<EntityData>;

}  // namespace Marova
