#pragma once
// Device facts: the system language, the platform's name, a stable per-install identifier and
// reading files shipped with the game.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguageKind { English, ChineseSimplified, ChineseTraditional, ChineseUnspecified, Other };

struct SystemLanguageInfo {
    SystemLanguageKind kind = SystemLanguageKind::Other;
    std::string tag;  // the raw locale tag as found ("zh_CN.UTF-8"), empty when nothing is set
};

// Where a random identifier is kept when the machine has no identity of its own (the settings store).
struct DeviceIdStore {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

class Platform {
public:
    // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG (first set one wins; LANGUAGE may be a ':' list).
    static SystemLanguageInfo SystemLanguage();
    // Same, with the environment read through a lookup (tests).
    static SystemLanguageInfo SystemLanguageFrom(const std::function<const char*(const char*)>& getEnv);
    // Classifies one tag: "zh_CN", "zh-Hans", "zh_TW.UTF-8", "en_US", "zh", "C"...
    static SystemLanguageKind ClassifyLanguageTag(std::string_view tag);
    static const char* LanguageKindName(SystemLanguageKind kind);

    static const char* PlatformName();

    // The same on every run of one install, different for another key. The result is a hex digest
    // and must never be logged or shown. Falls back to a random id kept in the store when the
    // machine id file is missing or empty.
    static std::string DeviceIdentifier(std::string_view key, const DeviceIdStore& fallbackStore,
                                        const std::string& machineIdPath = "/etc/machine-id");

    // Whole file into out; false (out cleared) when it is missing or unreadable.
    static bool ReadPackagedFile(const std::string& path, std::string& out);
};

}  // namespace engine
