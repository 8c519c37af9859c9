/*
 * Turns an entity type or a wanted material into the arrow's target: a type, its entity group and
 * a data id. Materials pass through the two switches below first; both routes send serial id 0.
 */
#include "game/shell/GameEvents.h"

#include "game/world/EntityExtension.h"

namespace Marova {

namespace {
std::string GroupOf(EnumEntity entityId) {
    // None skips the lookup; a null group pointer likewise ends as an empty string, never a
    // dereference.
    if (entityId == EnumEntity::None) return {};
    const std::string* group = EntityExtension::GetEntityGroup(static_cast<int>(entityId));
    return group ? *group : std::string();
}
}  // namespace

ShowArrowEventArgs* ShowArrowEventArgs::CreateForEntity(EnumEntity entityId, int dataId) {
    return Create(0, entityId, GroupOf(entityId), dataId);
}

ShowArrowEventArgs* ShowArrowEventArgs::CreateForMat(EnumMaterial matId) {
    // CannedFish gives City with data id 101, while Fish gives RedFish with Fish's own enum value
    // as data id.
    const EnumEntity entityId = GetEntityIdWithMatId(matId);
    return Create(0, entityId, GroupOf(entityId), GetDataIdWithMatId(matId));
}

EnumEntity ShowArrowEventArgs::GetEntityIdWithMatId(EnumMaterial matId) {
    switch (matId) {
    case EnumMaterial::Fish: return EnumEntity::RedFish;
    case EnumMaterial::Coral: return EnumEntity::Coral;
    case EnumMaterial::Stone: return EnumEntity::Reef;
    case EnumMaterial::Coin: return EnumEntity::CoinBox;
    case EnumMaterial::CannedFish:
    case EnumMaterial::StoneBrick: return EnumEntity::City;
    default: return EnumEntity::None;
    }
}

int ShowArrowEventArgs::GetDataIdWithMatId(EnumMaterial matId) {
    // The two city products point at the city that makes them.
    switch (matId) {
    case EnumMaterial::CannedFish: return 101;
    case EnumMaterial::StoneBrick: return 102;
    default: return static_cast<int>(matId);
    }
}

}  // namespace Marova
