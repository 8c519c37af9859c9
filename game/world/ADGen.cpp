/*
 * Turns the authored adEntityId into the type id of a new entity shown under the name EntityAD,
 * with the generator's own object as its target; the city id passed in plays no part.
 */
#include "game/world/ADGen.h"

#include <memory>

#include "game/world/EntityExtension.h"

namespace Marova {

void ADGen::Read(const engine::json::Value& value, engine::LoadContext& ctx) {
    GenBase::Read(value, ctx);
    GenValues::ReadEnum(value, "adEntityId", adEntityId, *this, ctx);
}

void ADGen::GenEntity(std::int32_t) {
    auto data = std::make_shared<ADEntityData>(EntityExtension::GenerateSerialId(), static_cast<int>(adEntityId));
    data->target = GetGameObject();
    PlaceAt(*data);
    EntityExtension::ShowEntityIfKnown("EntityAD", std::move(data));
}

}  // namespace Marova
