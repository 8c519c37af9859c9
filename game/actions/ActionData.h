#pragma once
// What a completed player action reports with PlayerActionEventArgs: each action fills only its
// own fields, the rest stay at their defaults.
#include <cstdint>

#include "game/data/Enums.h"

namespace Marova {

class DRFishGame;

class ActionData {
public:
    ActionData() = default;
    // The building generators' report.
    ActionData(EnumCity city, std::int32_t build, BuildType type) : cityId(city), buildType(type), buildId(build) {}

    EnumMaterial materialId = EnumMaterial::None;
    std::int32_t rank = 0;
    EnumMonster monsterId{};
    std::int32_t number = 0;
    EnumCity cityId = EnumCity::None;
    EnumCityProp cityPropId = EnumCityProp::None;
    EnumFarmEquip equipId = EnumFarmEquip::Harmmer;
    BuildType buildType{};
    std::int32_t HexSn = 0;
    std::int32_t buildId = 0;
    const DRFishGame* fishGameData = nullptr;
};

}  // namespace Marova
