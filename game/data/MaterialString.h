#pragma once
// Material requirement strings ("Coin,100;Pearl,1,0,30"): entries split at ";", fields at ",";
// field 0 a member name, field 1 the amount, and an entry of exactly four fields carries a
// percent window [low, high) tested against one draw per string.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Enums.h"

namespace Marova {

// One stack of a material, and the plain (material, amount) pair of every cost and reward list.
struct MaterialItem {
    EnumMaterial id = EnumMaterial::None;
    std::int32_t number = 0;
    std::int32_t lastAddTime = 0;          // Unix seconds of the last add or take
    std::optional<std::string> tip;        // label under the icon in reward lists
    std::optional<std::string> numberPre;  // text before the number in reward lists

    MaterialItem() = default;
    MaterialItem(EnumMaterial id, std::int32_t number) : id(id), number(number) {}
};

// The same pair for any enumeration.
template <class T>
struct CommonItem {
    T id{};
    std::int32_t number = 0;
    bool operator==(const CommonItem&) const = default;
};

// Returns a draw in 0..99.
using PercentDraw = std::function<int()>;

// Parses into `out` (cleared first), drawing once from `draw` when the string is not blank.
// False with `error` set for an unknown material, an empty entry or a bad number; `out` is then empty.
bool splitNeedMat(std::string_view needMat, std::vector<MaterialItem>& out, std::string& error,
                  const PercentDraw& draw);
// Same, drawing from the framework's shared random source.
bool splitNeedMat(std::string_view needMat, std::vector<MaterialItem>& out, std::string& error);
// Convenience: the list, or an empty list after logging the error.
std::vector<MaterialItem> splitNeedMat(std::string_view needMat);

namespace detail {
// Walks the entries; `onEntry(name, amount, fieldCount, low, high)` returns false to stop with
// `error` already set.
bool ForEachNeedMatEntry(std::string_view needMat, std::string& error,
                         const std::function<bool(std::string_view name, std::int32_t amount, int fields,
                                                  std::int32_t low, std::int32_t high)>& onEntry);
std::string UnknownMemberError(std::string_view needMat, std::string_view name);
}  // namespace detail

// Every entry in order, windows ignored, no draw.
template <class T>
bool ParseCommon(std::string_view needMat, std::vector<CommonItem<T>>& out, std::string& error) {
    out.clear();
    bool ok = detail::ForEachNeedMatEntry(
        needMat, error, [&](std::string_view name, std::int32_t amount, int, std::int32_t, std::int32_t) {
            T id{};
            if (!TryParseEnum<T>(name, id)) {
                error = detail::UnknownMemberError(needMat, name);
                return false;
            }
            out.push_back(CommonItem<T>{id, amount});
            return true;
        });
    if (!ok) out.clear();
    return ok;
}

}  // namespace Marova
