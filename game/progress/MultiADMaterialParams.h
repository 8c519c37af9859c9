#pragma once
// One claimable reward box: its contents, the ad that pays it out and the time left to claim it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/MaterialString.h"

namespace Marova {

struct MultiADMaterialParams {
    float limitTime = 0;
    std::string rewardType;
    std::vector<MaterialItem> materials;
    std::function<void(bool)> callback;  // true once the box was paid out
    bool m_getaward = true;
    bool m_doubleAward = true;
    float timeDt = 0;
    std::int32_t OriPrice = 0;
};

}  // namespace Marova
