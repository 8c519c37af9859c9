#pragma once
// The localization dictionary: texts by key for the current language, read from dictionary XML
//   <Dictionaries><Dictionary Language="English"><String Key="k" Value="v"/>...</Dictionary>...
// Only the Dictionary of the current language is read. A file that does not parse, or a key
// added twice, fails the whole read (nothing of that file is kept).
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/loadqueue/AssetReader.h"
#include "framework/loadqueue/LoadQueue.h"

namespace engine {
class World;
}

namespace framework {

enum class Language { Unspecified = 0, English, ChineseSimplified, ChineseTraditional };

// "English", "ChineseSimplified", "ChineseTraditional" ("Unspecified" for none).
const char* LanguageName(Language language);
// False for a name that is none of the above.
bool ParseLanguage(std::string_view name, Language& out);

class Localization {
public:
    using SuccessCallback = std::function<void(const std::string& assetPath, float duration, void* userData)>;
    using FailureCallback = std::function<void(const std::string& assetPath, const std::string& error, void* userData)>;

    explicit Localization(LoadQueue& queue, AssetReader reader = {});

    void SetReader(AssetReader reader) { reader_ = std::move(reader); }
    void SetReadDataSuccessCallback(SuccessCallback cb) { onSuccess_ = std::move(cb); }
    void SetReadDataFailureCallback(FailureCallback cb) { onFailure_ = std::move(cb); }

    Language GetLanguage() const { return language_; }
    void SetLanguage(Language language) { language_ = language; }
    const char* GetLanguageName() const { return LanguageName(language_); }

    // Reads the asset in a later frame and reports through the callbacks.
    void ReadData(const std::string& assetPath, void* userData = nullptr);
    bool IsReading(const std::string& assetPath) const;
    // Parses dictionary XML now. False with a reason; nothing is added then.
    bool ParseData(std::string_view xml, std::string& error);

    // The text of key with {0}, {1}... replaced by the arguments ("{{" and "}}" are braces);
    // "<NoKey>key" when the key is missing. A placeholder without an argument stays as written.
    template <class... Args>
    std::string GetString(std::string_view key, const Args&... args) const {
        const std::string* raw = FindRawString(key);
        if (!raw) return "<NoKey>" + std::string(key);
        if constexpr (sizeof...(Args) == 0) {
            return Format(*raw, nullptr, 0);
        } else {
            const std::string parts[] = {ArgText(args)...};
            return Format(*raw, parts, sizeof...(Args));
        }
    }

    bool HasRawString(std::string_view key) const { return FindRawString(key) != nullptr; }
    // The unformatted text; "<NoKey>key" when missing.
    std::string GetRawString(std::string_view key) const;
    // Null when missing; valid until the dictionary changes.
    const std::string* FindRawString(std::string_view key) const;
    // False for an empty key or one that is already there.
    bool AddRawString(std::string_view key, std::string_view value);
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { dictionary_.clear(); }
    size_t DictionaryCount() const { return dictionary_.size(); }

    static std::string Format(std::string_view format, const std::string* args, size_t argCount);

    template <class T>
    static std::string ArgText(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, v);
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Shortest text that reads back the same value: 2 for 2.0, 1.5 for 1.5f.
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof(buf), v);
            return std::string(buf, r.ptr);
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(v));
        } else {
            return std::string(std::string_view(v));
        }
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Complete(const std::string& assetPath, void* userData, double startSeconds);

    LoadQueue& queue_;
    AssetReader reader_;
    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    Language language_ = Language::English;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> dictionary_;
    std::unordered_map<std::string, int> reading_;
};

// A system that owns the dictionary, fed by the world's load queue.
class LocalizationSystem : public engine::System {
public:
    LocalizationSystem(LoadQueue& queue, AssetReader reader) : localization_(queue, std::move(reader)) {}
    Localization& Get() { return localization_; }

private:
    Localization localization_;
};

// Adds the load queue (if missing) and the dictionary; later calls return the same one.
Localization& InstallLocalization(engine::World& world, AssetReader reader);

}  // namespace framework
