/*
 * Turns one settings entry into a parsed document for a store, and brings JSON numbers into int32
 * range. Load finds the key, parses its text and passes the document to the caller's reader. A
 * failed parse, a refused shape or a non-text type sets a reason, and one shared tail logs it and
 * calls KeepAside.
 */
#include "game/progress/SavedValue.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/settings/SettingsStore.h"

namespace Marova::SavedValue {

void KeepAside(framework::SettingsStore& store, std::string_view key, const std::string& text) {
    std::string aside = std::string(key) + ".unreadable";
    // The first copy wins: a later bad value must not replace the text kept from an earlier
    // failure.
    if (store.HasSetting(aside)) return;
    store.SetString(aside, text);
}

LoadResult Load(framework::SettingsStore& store, std::string_view key,
                const std::function<bool(const engine::json::Value&)>& read) {
    const framework::SettingValue* v = store.Find(key);
    if (!v) return LoadResult::Missing;
    std::string text;
    std::string reason;
    if (v->type == framework::SettingType::Object || v->type == framework::SettingType::String) {
        text = v->s;
        engine::json::Document doc;
        std::string error;
        if (!engine::json::Parse(text, doc, &error))
            reason = "does not parse (" + error + ")";
        else if (!read(doc))
            reason = "does not have the expected shape";
        else
            return LoadResult::Loaded;
    } else {
        text = v->type == framework::SettingType::Float ? std::to_string(v->f) : std::to_string(v->i);
        reason = std::string("holds a ") + framework::SettingTypeName(v->type) + ", not a JSON object";
    }
    engine::Log::Error("saved value \"" + std::string(key) + "\" " + reason + "; kept as \"" + std::string(key) +
                       ".unreadable\" and started from the default");
    KeepAside(store, key, text);
    return LoadResult::Unreadable;
}

std::int32_t ToInt32(const engine::json::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsInt64()) return ClampInt32(v.GetInt64());
    if (v.IsNumber()) {
        double d = v.GetDouble();
        // NaN compares false with both bounds below, so it would reach the cast, which is
        // undefined for it.
        if (std::isnan(d)) return 0;
        if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
        if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        // The fraction is dropped: 3.9 gives 3 and -3.9 gives -3.
        return static_cast<std::int32_t>(d);
    }
    return 0;
}

}  // namespace Marova::SavedValue
