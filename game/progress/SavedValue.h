#pragma once
// Reading a store's saved JSON safely, and the int32 arithmetic of counts that must never wrap.
// A value that cannot be read is never lost: its text is kept once under "<key>.unreadable" and
// the store starts from its default, so the next write cannot destroy the player's progress.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace framework {
class SettingsStore;
}

namespace Marova::SavedValue {

enum class LoadResult { Missing, Loaded, Unreadable };

// Parses the object under key and hands it to read (which returns false for a wrong shape).
// Unreadable: one error line naming the key, the text kept aside.
LoadResult Load(framework::SettingsStore& store, std::string_view key,
                const std::function<bool(const engine::json::Value&)>& read);
// Keeps text under "<key>.unreadable" unless something is already kept there.
void KeepAside(framework::SettingsStore& store, std::string_view key, const std::string& text);

inline std::int32_t ClampInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
inline std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) { return ClampInt32(std::int64_t(a) + b); }
inline std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) { return ClampInt32(std::int64_t(a) * b); }
// A JSON number as int32, clamped; 0 for anything else.
std::int32_t ToInt32(const engine::json::Value& v);

}  // namespace Marova::SavedValue
