#pragma once
// The game's static toolbox: clock and time formatting, number formatting, sphere vector helpers,
// layer tests and the packaged-file reader. (Sprites, item lists and entity shortcuts join it as the
// forms and the entity model arrive.)
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace Marova {

class UtilsUtility {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, from the game's wall clock.
    static std::int64_t getUnixTime();
    // "hh:mm:ss" with at least two digits each; a negative limit shows as 00:00:00 (a countdown can pass
    // zero and the clock can be set back).
    static std::string getShowTime(std::int64_t limit);
    // "" below 0, the plain number below 1000, else thousands with one decimal and "k" (1500 -> "1.5k").
    static std::string formatNumber(std::int64_t number);
    static const std::array<engine::Color, 3>& enoughColors();
    static engine::Color enoughColor(bool enough, int enoughIdx);

    static engine::Vector3 ProjectTagnentVec(engine::Vector3 vec3, engine::Vector3 projNormal);
    static std::vector<engine::Vector3> BezierPath(engine::Vector3 startTrans, engine::Vector3 endTrans,
                                                   float centerCtl, int segmentNum);
    static engine::Vector3 GetBezierPoint(float t, engine::Vector3 start, engine::Vector3 center, engine::Vector3 end);

    static std::string GetLayerName(const engine::GameObject* ob);
    static bool IsInLayerMask(int layer, std::uint32_t layerMask);

    // The whole text of a packaged file, or nothing when it cannot be read (logs "read file" + path).
    static std::optional<std::string> ReadFileAsJsonStr(const std::string& path);
};

}  // namespace Marova
