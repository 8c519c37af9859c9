/*
 * Turns a requirement string into material stacks. The shared entry walker splits and checks the
 * text, and a callback here resolves names, applies percent windows and appends to the list. The
 * shorter overloads supply the draw and then the logging.
 */
#include "game/data/MaterialString.h"

#include "engine/core/Log.h"
#include "framework/datatable/TextRowReader.h"
#include "framework/random/Random.h"

namespace Marova {

namespace {

int SharedDraw() {
    return framework::Random::Range(0, 100);
}

}  // namespace

namespace detail {

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseAmount(std::string_view needMat, std::string_view field, const char* what, std::int32_t& out,
                 std::string& error) {
    int v = 0;
    // The caller's value is written only after the whole trimmed field has parsed.
    if (framework::TextRowReader::ParseInt(TrimBlanks(field), v)) {
        out = v;
        return true;
    }
    error =
        "material string '" + std::string(needMat) + "': " + what + " '" + std::string(field) + "' is not an integer";
    return false;
}

std::string EntryError(std::string_view needMat, std::string_view entry, const char* what) {
    return "material string '" + std::string(needMat) + "': entry '" + std::string(entry) + "' " + what;
}

std::string UnknownMemberError(std::string_view needMat, std::string_view name) {
    return "material string '" + std::string(needMat) + "': '" + std::string(name) + "' is not a member name";
}

}  // namespace detail

bool splitNeedMat(std::string_view needMat, std::vector<MaterialItem>& out, std::string& error,
                  const PercentDraw& draw) {
    out.clear();
    // A blank string succeeds with an empty list and consumes no draw.
    if (detail::TrimBlanks(needMat).empty()) return true;
    // One draw decides every window of the string, so "a,1,0,50;b,1,50,100" gives exactly one.
    const int r = draw();
    bool ok = detail::ForEachNeedMatEntry(
        needMat, error,
        [&](std::string_view name, std::int32_t amount, int fields, std::int32_t low, std::int32_t high) {
            EnumMaterial id{};
            // Checked before the window, so an unknown name fails the string even when the draw
            // would have skipped that entry.
            if (!TryParseEnum<EnumMaterial>(name, id)) {
                error = detail::UnknownMemberError(needMat, name);
                return false;
            }
            // With a draw of 50, the window 0,50 is skipped and 50,100 is kept. Entries without
            // exactly four fields are always added.
            if (fields == 4 && (r < low || r >= high)) return true;
            out.emplace_back(id, amount);
            return true;
        });
    // Drops entries accepted before the failing one, so callers see no partial list.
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
