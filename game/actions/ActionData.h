#pragma once
// What a player action answers (retMsg) and what it reports to its listeners (ActionData, carried
// by PlayerActionEventArgs). Each action fills only its own fields of ActionData.
#include <cstdint>

#include "game/data/Enums.h"

namespace Marova {

class DRFishGame;

class retMsg {
public:
    retMsg() = default;
    explicit retMsg(EnumErrorCode code, std::int32_t number = 0) : number(number), code_(code) {}
    // Fixed when the answer is made.
    EnumErrorCode code() const { return code_; }
    bool ok() const { return code_ == EnumErrorCode::Success; }

    std::int32_t number = 0;  // coins earned by a sale, units taken from an ad node; 0 otherwise

private:
    EnumErrorCode code_ = EnumErrorCode::Success;
};

class ActionData {
public:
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
