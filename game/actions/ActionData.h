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
    explicit retMsg(EnumErrorCode code, std::int32_t number = 0) : code_(code), number(number) {}
    EnumErrorCode code() const { return code_; }
    bool ok() const { return code_ == EnumErrorCode::Success; }

private:
    EnumErrorCode code_ = EnumErrorCode::Success;

public:
    std::int32_t number = 0;  // coins earned by a sale, units taken from an ad node; 0 otherwise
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
