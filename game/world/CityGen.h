#pragma once
// Buildings: a region's city, its shop, or a dock. Revealing a city also records the hero's pose
// as the region's port (only the first one counts).
#include "game/world/GenBase.h"

namespace Marova {

class CityGen : public GenBase {
    MAROVA_COMPONENT(CityGen)
public:
    BuildType buildType = BuildType::CITY;
    EnumDock dockType = EnumDock::FarmDock1;
    EnumCity cityType = EnumCity::None;

    void GenEntity(std::int32_t cityId) override;
    static void SetCityPort(std::int32_t cityId);
    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
};

}  // namespace Marova
