#pragma once
// What the stores need to know of the ad cooldowns: whether a named countdown is still running.
// The ad agents provide it; until they are installed nothing is counting down.
#include <string_view>

namespace Marova {

class IAdCooldownSource {
public:
    virtual ~IAdCooldownSource() = default;
    virtual bool IsCountingDown(std::string_view adType) const = 0;
};

}  // namespace Marova
