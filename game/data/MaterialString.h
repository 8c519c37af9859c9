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
std::string_view TrimBlanks(std::string_view s);
bool ParseAmount(std::string_view needMat, std::string_view field, const char* what, std::int32_t& out,
                 std::string& error);
std::string EntryError(std::string_view needMat, std::string_view entry, const char* what);
std::string UnknownMemberError(std::string_view needMat, std::string_view name);

// Walks the entries without allocating; `onEntry(name, amount, fieldCount, low, high)` returns
// false to stop with `error` already set.
template <class OnEntry>
bool ForEachNeedMatEntry(std::string_view needMat, std::string& error, OnEntry&& onEntry) {
    std::string_view whole = TrimBlanks(needMat);
    if (whole.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t semi = whole.find(';', start);
        std::string_view entry =
            whole.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        if (TrimBlanks(entry).empty()) {
            error = EntryError(needMat, entry, "is empty");
            return false;
        }
        std::string_view fields[4];
        int count = 0;
        for (size_t fieldStart = 0;;) {
            size_t comma = entry.find(',', fieldStart);
            if (count < 4)
                fields[count] = entry.substr(
                    fieldStart, comma == std::string_view::npos ? std::string_view::npos : comma - fieldStart);
            ++count;
            if (comma == std::string_view::npos) break;
            fieldStart = comma + 1;
        }
        if (count < 2) {
            error = EntryError(needMat, entry, "has no amount");
            return false;
        }
        std::int32_t amount = 0, low = 0, high = 0;
        if (!ParseAmount(needMat, fields[1], "amount", amount, error)) return false;
        if (count == 4 && (!ParseAmount(needMat, fields[2], "window start", low, error) ||
                           !ParseAmount(needMat, fields[3], "window end", high, error)))
            return false;
        if (!onEntry(TrimBlanks(fields[0]), amount, count, low, high)) return false;
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return true;
}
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
