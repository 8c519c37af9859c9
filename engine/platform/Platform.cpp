/*
 * Finds the user's language from environment variables and derives a stable device identifier. The
 * language path takes the first usable variable, cuts it to one tag and classifies that tag by
 * language, then script, then region. The identifier path reads the machine id file, falls back to
 * a stored or newly made random id, and returns only a keyed hash of whichever it got.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/platform/Sha256.h"

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Each byte becomes two digits, high half first, so 32 bytes give 64 characters.
std::string RandomHex(size_t bytes) {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes * 2);
    for (size_t i = 0; i < bytes; ++i) {
        unsigned v = rd() & 0xff;
        s.push_back(kHex[v >> 4]);
        s.push_back(kHex[v & 15]);
    }
    return s;
}

}  // namespace

// Matching is done on a lower-case copy with '-' turned into '_', so "zh-Hant-HK" and "zh_hant_hk"
// are equal. "zh_TW.UTF-8" becomes "zh_tw" and is Traditional by region; a bare "zh" skips the
// loop and stays ChineseUnspecified.
SystemLanguageKind Platform::ClassifyLanguageTag(std::string_view tag) {
    // Drop the encoding (".UTF-8") and modifier ("@latin"), then split language_script_region.
    size_t cut = tag.find_first_of(".@");
    std::string t = Lower(tag.substr(0, cut));
    for (char& c : t)
        if (c == '-') c = '_';
    if (t.empty()) return SystemLanguageKind::Other;
    std::string lang = t.substr(0, t.find('_'));
    if (lang == "en") return SystemLanguageKind::English;
    if (lang != "zh") return SystemLanguageKind::Other;
    // Script first: zh_Hant_HK is Traditional whatever the region says.
    SystemLanguageKind byRegion = SystemLanguageKind::ChineseUnspecified;
    size_t pos = lang.size();
    while (pos < t.size()) {
        size_t next = t.find('_', pos + 1);
        std::string part = t.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (part == "hans") return SystemLanguageKind::ChineseSimplified;
        if (part == "hant") return SystemLanguageKind::ChineseTraditional;
        // A region is only remembered, not returned, because a script part later in the tag still
        // overrides it.
        if (part == "cn" || part == "sg") byRegion = SystemLanguageKind::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") byRegion = SystemLanguageKind::ChineseTraditional;
        if (next == std::string::npos) break;
        pos = next;
    }
    return byRegion;
}

SystemLanguageInfo Platform::SystemLanguageFrom(const std::function<const char*(const char*)>& getEnv) {
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    SystemLanguageInfo info;
    for (const char* name : kVars) {
        const char* value = getEnv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        // Only the first entry of the list counts: "zh_TW:en" gives "zh_TW". A value such as ":en"
        // leaves an empty tag, and the search moves on to LC_ALL.
        if (std::string_view(name) == "LANGUAGE") tag = tag.substr(0, tag.find(':'));
        if (tag.empty()) continue;
        info.tag = tag;
        info.kind = ClassifyLanguageTag(tag);
        return info;
    }
    return info;
}

SystemLanguageInfo Platform::SystemLanguage() {
    return SystemLanguageFrom([](const char* name) -> const char* { return std::getenv(name); });
}

const char* Platform::LanguageKindName(SystemLanguageKind kind) {
    switch (kind) {
        case SystemLanguageKind::English:
            return "English";
        case SystemLanguageKind::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguageKind::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguageKind::ChineseUnspecified:
            return "ChineseUnspecified";
        case SystemLanguageKind::Other:
            return "Other";
    }
    return "Other";
}

// Android is tested before Linux because Android toolchains define __linux__ as well.
const char* Platform::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

std::string Platform::DeviceIdentifier(std::string_view key, const DeviceIdStore& fallbackStore,
                                       const std::string& machineIdPath) {
    std::string source;
    // Trimming keeps a trailing newline out of the hash, and makes a file of only whitespace count
    // as having no id.
    if (ReadPackagedFile(machineIdPath, source)) source = Trim(source);
    if (source.empty()) {
        // No machine identity: keep one random id for this install.
        if (fallbackStore.get) source = fallbackStore.get();
        if (source.empty()) {
            // The id stays the same between runs only if the store's get later returns what set
            // received here.
            source = RandomHex(32);
            if (fallbackStore.set) fallbackStore.set(source);
        }
    }
    // Keyed, so the raw machine id never leaves the device and another key gives another id.
    return Sha256::ToHex(Sha256::Hmac(key, source));
}

bool Platform::ReadPackagedFile(const std::string& path, std::string& out) {
    out.clear();
    std::error_code ec;
    // The error_code overload reports failure through its result instead of throwing, and
    // directories are turned away too. An empty regular file still succeeds, with out empty.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

}  // namespace engine
