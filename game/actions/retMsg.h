#pragma once
// The answer of a player action: a result code (its name is also the key of its tip text in the
// "ErrorCode" dictionary) and an amount that goes with it.
#include <cstdint>

#include "game/data/Enums.h"

namespace Marova {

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

}  // namespace Marova
