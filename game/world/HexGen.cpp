/*
 * Requests the transfer door at this object's pose, under one fixed entity id. The city argument
 * is ignored.
 */
#include "game/world/HexGen.h"

#include <memory>

#include "framework/entity/EntityManager.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"

namespace Marova {

void HexGen::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenBase::Read(value, ctx);
    GenValues::ReadEnum(value, "cityId", cityId, *this, ctx);
}

void HexGen::GenEntity(std::int32_t) {
    const int doorId = EntityExtension::TransferDoorEntityId();
    // Checking the loading state too covers the time between the request and the door's
    // appearance, when a second call would ask for it again.
    if (!GameEntry::Entity || GameEntry::Entity->HasEntity(doorId) || GameEntry::Entity->IsLoadingEntity(doorId)) return;
    auto data = std::make_shared<EntityDataFollower>(doorId, static_cast<int>(EnumEntity::HexMapItem));
    PlaceAt(*data);
    data->Follow = GetTransform();
    data->DataId = static_cast<std::int32_t>(EnumHexType::TransferDoor);
    EntityExtension::ShowEntityIfKnown("EntityTransferDoor", std::move(data));
}

}  // namespace Marova
