#include "game/data/UtilsUtility.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Marova {

std::int64_t UtilsUtility::getUnixTime() { return engine::Clock::UnixNow(); }

std::string UtilsUtility::getShowTime(std::int64_t limit) {
    if (limit < 0) limit = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(limit / 3600),
                  static_cast<long long>(limit % 3600 / 60), static_cast<long long>(limit % 60));
    return buf;
}

std::string UtilsUtility::formatNumber(std::int64_t number) {
    if (number < 0) return "";
    if (number < 1000) return std::to_string(number);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1fk", static_cast<double>(number) / 1000.0);
    return buf;
}

const std::array<engine::Color, 3>& UtilsUtility::enoughColors() {
    static const std::array<engine::Color, 3> colors = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0, 0, 1},
                                                        engine::Color{0, 1, 0, 1}};
    return colors;
}

engine::Color UtilsUtility::enoughColor(bool enough, int enoughIdx) {
    if (!enough) return {1, 0, 0, 1};
    const auto& c = enoughColors();
    return enoughIdx >= 0 && enoughIdx < static_cast<int>(c.size()) ? c[static_cast<size_t>(enoughIdx)] : c[0];
}

engine::Vector3 UtilsUtility::ProjectTagnentVec(engine::Vector3 v, engine::Vector3 n) {
    return v - n * glm::dot(v, n);
}

std::vector<engine::Vector3> UtilsUtility::BezierPath(engine::Vector3 start, engine::Vector3 end, float centerCtl,
                                                      int segmentNum) {
    std::vector<engine::Vector3> out;
    if (segmentNum < 1) return out;
    engine::Vector3 control = (start + end) * centerCtl;
    out.reserve(static_cast<size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i)
        out.push_back(GetBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), start, control, end));
    return out;
}

engine::Vector3 UtilsUtility::GetBezierPoint(float t, engine::Vector3 start, engine::Vector3 center,
                                             engine::Vector3 end) {
    float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

std::string UtilsUtility::GetLayerName(const engine::GameObject* ob) { return ob ? ob->LayerName() : std::string(); }

bool UtilsUtility::IsInLayerMask(int layer, std::uint32_t layerMask) {
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

std::optional<std::string> UtilsUtility::ReadFileAsJsonStr(const std::string& path) {
    engine::Log::Info("read file " + path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace Marova
