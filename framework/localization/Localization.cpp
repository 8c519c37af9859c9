/*
 * Keeps a dictionary of texts, fills it from XML for the current language and puts arguments into
 * format strings. ReadData queues a load; Complete, run later by the LoadQueue, gets the bytes
 * from the reader, hands them to ParseData and reports through the success or failure callback.
 * Texts of successive reads add up, and a key that is already present fails the whole file.
 */
#include "framework/localization/Localization.h"

#include <chrono>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace framework {

namespace {

double NowSeconds() {
    using namespace std::chrono;
    // A steady clock does not go backwards, so the difference of two readings is a usable
    // duration; a single value means nothing by itself.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int LineOf(std::string_view text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && size_t(i) < text.size(); ++i)
        if (text[size_t(i)] == '\n') ++line;
    return line;
}

}  // namespace

const char* LanguageName(Language language) {
    switch (language) {
        case Language::English:
            return "English";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::Unspecified:
            return "Unspecified";
    }
    return "Unspecified";
}

bool ParseLanguage(std::string_view name, Language& out) {
    // Unspecified is left out, so its name is refused like an unknown one and out keeps its value.
    for (Language l : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional}) {
        if (name == LanguageName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

// An empty reader falls back to a file reader without a root, so asset paths are used as given.
Localization::Localization(LoadQueue& queue, AssetReader reader)
    : queue_(queue), reader_(reader ? std::move(reader) : MakeFolderAssetReader({})) {}

const std::string* Localization::FindRawString(std::string_view key) const {
    auto it = dictionary_.find(key);
    return it == dictionary_.end() ? nullptr : &it->second;
}

std::string Localization::GetRawString(std::string_view key) const {
    const std::string* raw = FindRawString(key);
    // Putting the key behind a marker tells a missing text apart from one that exists but is
    // empty.
    return raw ? *raw : "<NoKey>" + std::string(key);
}

bool Localization::AddRawString(std::string_view key, std::string_view value) {
    // An existing text is kept, not overwritten; to replace it, remove the key first.
    if (key.empty() || dictionary_.find(key) != dictionary_.end()) return false;
    dictionary_.emplace(std::string(key), std::string(value));
    return true;
}

bool Localization::RemoveRawString(std::string_view key) {
    auto it = dictionary_.find(key);
    if (it == dictionary_.end()) return false;
    dictionary_.erase(it);
    return true;
}

// Works in one pass, and inserted arguments are not scanned again. A placeholder that is malformed
// or out of range is copied as it stands: "{0}/{1:N2} {{x}} {5}" with the arguments "3" and "10"
// gives "3/10 {x} {5}".
std::string Localization::Format(std::string_view format, const std::string* args, size_t argCount) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            i += 2;
            continue;
        }
        if (c == '{') {
            // {n} or {n:format}; the format part is not interpreted.
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                // Without a separator find_first_of gives npos, and substr then takes all of
                // inner.
                std::string_view digits = inner.substr(0, inner.find_first_of(":,"));
                size_t index = 0;
                auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The number must use up all the digits, so "1a" and " 1" are refused, as is a
                // value too large for size_t.
                if (!digits.empty() && ec == std::errc() && p == digits.data() + digits.size() && index < argCount) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

bool Localization::ParseData(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = "XML does not parse at line " + std::to_string(LineOf(xml, result.offset)) + " (offset " +
                std::to_string(result.offset) + "): " + result.description();
        return false;
    }
    pugi::xml_node root = doc.child("Dictionaries");
    if (!root) {
        error = "no root element 'Dictionaries'";
        return false;
    }
    const char* current = LanguageName(language_);
    // Added as read; taken out again when the file turns out bad, so a failed read adds nothing.
    std::vector<std::string_view> added;
    auto fail = [&](std::string text) {
        // Takes out just what this read inserted. If A was there before and the file brings B and
        // then A, B is removed and A keeps its old text.
        for (std::string_view k : added) dictionary_.erase(dictionary_.find(k));
        error = std::move(text);
        return false;
    };
    for (pugi::xml_node dict : root.children("Dictionary")) {
        // Blocks of other languages are skipped; a file with none for the current language
        // succeeds and adds nothing.
        if (std::string_view(dict.attribute("Language").value()) != current) continue;
        for (pugi::xml_node s : dict.children("String")) {
            std::string_view key = s.attribute("Key").value();
            // pugixml gives an empty value for a missing attribute, so an absent Key and an empty
            // one end in the same error.
            if (key.empty())
                return fail("a String without a Key at line " + std::to_string(LineOf(xml, s.offset_debug())));
            auto [it, inserted] = dictionary_.try_emplace(std::string(key), s.attribute("Value").value());
            if (!inserted)
                return fail("key '" + std::string(key) + "' is added twice (line " +
                            std::to_string(LineOf(xml, s.offset_debug())) + ")");
            added.push_back(it->first);
        }
    }
    return true;
}

void Localization::ReadData(const std::string& assetPath, void* userData) {
    // A count rather than a flag, because the same path may be queued several times; IsReading
    // stays true until the last of them completes.
    ++reading_[assetPath];
    // The path is copied since the caller's string may be gone by then, and start is taken now so
    // that the reported duration includes the wait in the queue. The job holds this, so the object
    // must still exist when the queue delivers.
    queue_.Post([this, assetPath, userData, start = NowSeconds()] { Complete(assetPath, userData, start); });
}

bool Localization::IsReading(const std::string& assetPath) const {
    auto it = reading_.find(assetPath);
    return it != reading_.end() && it->second > 0;
}

void Localization::Complete(const std::string& assetPath, void* userData, double startSeconds) {
    auto it = reading_.find(assetPath);
    // Done before the callbacks, so one that asks IsReading no longer counts this load and may
    // start another.
    if (it != reading_.end() && --it->second <= 0) reading_.erase(it);
    std::string bytes, error;
    // ParseData runs only when the bytes arrived, and whichever step fails leaves its reason in
    // error.
    if (reader_(assetPath, bytes, error) && ParseData(bytes, error)) {
        if (onSuccess_) onSuccess_(assetPath, float(NowSeconds() - startSeconds), userData);
        return;
    }
    error = "Dictionary '" + assetPath + "' (" + GetLanguageName() + "): " + error;
    engine::Log::Error(error);
    if (onFailure_) onFailure_(assetPath, error, userData);
}

Localization& InstallLocalization(engine::World& world, AssetReader reader) {
    // The first call decides the reader; on later calls the argument is ignored.
    if (auto* s = world.GetSystem<LocalizationSystem>()) return s->Get();
    // The queue is fetched first because the new system is constructed with a reference to it.
    LoadQueue& queue = InstallLoadQueue(world);
    return world.AddSystem(std::make_unique<LocalizationSystem>(queue, std::move(reader)))->Get();
}

}  // namespace framework
