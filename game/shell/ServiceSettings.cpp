/*
 * Reads a packaged settings file and parses it as JSON into the caller's document, returning true
 * only when both steps succeed.
 */
#include "game/shell/ServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Marova {

bool ReadServiceSettings(const std::string& file, engine::json::Document& doc) {
    std::string text, err;
    if (!engine::Platform::ReadPackagedFile(file, text)) return false;
    if (!engine::json::Parse(text, doc, &err)) {
        engine::Log::Error(file + ": " + err + " (service settings ignored)");
        return false;
    }
    return true;
}

}  // namespace Marova
