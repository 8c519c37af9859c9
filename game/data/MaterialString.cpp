#include "game/data/MaterialString.h"

#include "engine/core/Log.h"
#include "framework/datatable/TextRowReader.h"
#include "framework/random/Random.h"

namespace Marova {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view needMat, std::string_view field, const char* what, std::int32_t& out,
                 std::string& error) {
    int v = 0;
    if (framework::TextRowReader::ParseInt(TrimBlanks(field), v)) {
        out = v;
        return true;
    }
    error =
        "material string '" + std::string(needMat) + "': " + what + " '" + std::string(field) + "' is not an integer";
    return false;
}

int SharedDraw() {
    return framework::Random::Range(0, 100);
}

}  // namespace

namespace detail {

std::string UnknownMemberError(std::string_view needMat, std::string_view name) {
    return "material string '" + std::string(needMat) + "': '" + std::string(name) + "' is not a member name";
}

bool ForEachNeedMatEntry(
    std::string_view needMat, std::string& error,
    const std::function<bool(std::string_view, std::int32_t, int, std::int32_t, std::int32_t)>& onEntry) {
    std::string_view whole = TrimBlanks(needMat);
    if (whole.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t semi = whole.find(';', start);
        std::string_view entry =
            whole.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        if (TrimBlanks(entry).empty()) {
            error = "material string '" + std::string(needMat) + "': empty entry";
            return false;
        }
        std::string_view fields[4];
        int count = 0;
        size_t fieldStart = 0;
        for (;;) {
            size_t comma = entry.find(',', fieldStart);
            if (count < 4)
                fields[count] = entry.substr(
                    fieldStart, comma == std::string_view::npos ? std::string_view::npos : comma - fieldStart);
            ++count;
            if (comma == std::string_view::npos) break;
            fieldStart = comma + 1;
        }
        if (count < 2) {
            error = "material string '" + std::string(needMat) + "': entry '" + std::string(entry) + "' has no amount";
            return false;
        }
        std::int32_t amount = 0, low = 0, high = 0;
        if (!ParseNumber(needMat, fields[1], "amount", amount, error)) return false;
        if (count == 4 && (!ParseNumber(needMat, fields[2], "window start", low, error) ||
                           !ParseNumber(needMat, fields[3], "window end", high, error)))
            return false;
        if (!onEntry(TrimBlanks(fields[0]), amount, count, low, high)) return false;
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return true;
}

}  // namespace detail

bool splitNeedMat(std::string_view needMat, std::vector<MaterialItem>& out, std::string& error,
                  const PercentDraw& draw) {
    out.clear();
    if (TrimBlanks(needMat).empty()) return true;
    // One draw decides every window of the string, so "a,1,0,50;b,1,50,100" gives exactly one.
    const int r = draw();
    bool ok = detail::ForEachNeedMatEntry(
        needMat, error,
        [&](std::string_view name, std::int32_t amount, int fields, std::int32_t low, std::int32_t high) {
            EnumMaterial id{};
            if (!TryParseEnum<EnumMaterial>(name, id)) {
                error = detail::UnknownMemberError(needMat, name);
                return false;
            }
            if (fields == 4 && (r < low || r >= high)) return true;
            out.emplace_back(id, amount);
            return true;
        });
    if (!ok) out.clear();
    return ok;
}

bool splitNeedMat(std::string_view needMat, std::vector<MaterialItem>& out, std::string& error) {
    static const PercentDraw shared = SharedDraw;
    return splitNeedMat(needMat, out, error, shared);
}

std::vector<MaterialItem> splitNeedMat(std::string_view needMat) {
    std::vector<MaterialItem> out;
    std::string error;
    if (!splitNeedMat(needMat, out, error)) engine::Log::Error(error);
    return out;
}

}  // namespace Marova
