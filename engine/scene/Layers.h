#pragma once
// Named layers 0..31. The engine's built-in names come first; content names the rest
// (the hero's layer "jiaose" is number 6).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    Layers();
    // -1 when the name is unknown.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, 32> names_;
};

struct LayerMask {
    static constexpr std::uint32_t Everything = 0xffffffffu;
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
