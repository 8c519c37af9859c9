#pragma once
// What the world learns about an opened tile (carried by UnlockHexEventArgs).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Marova {

class HexSummary {
public:
    std::int32_t entityId = 0;
    std::string guid;
    std::int32_t mapId = 0;
    std::optional<std::string> relateGuid;
    std::vector<std::string> extraRelateGuids;
};

}  // namespace Marova
