#pragma once
// Advertising nodes: one offer entity of the ad entity type at the generator's pose.
#include "game/world/GenBase.h"

namespace Marova {

class ADGen : public GenBase {
    MAROVA_COMPONENT(ADGen)
public:
    EnumEntity adEntityId = EnumEntity::None;

    void GenEntity(std::int32_t cityId) override;
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
