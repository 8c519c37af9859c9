#include "game/shell/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Marova {

bool ReadServiceSettings(const std::string& file, engine::json::Document& doc) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    if (!engine::json::Parse(ss.str(), doc, &err)) {
        engine::Log::Error(file + ": " + err + " (service settings ignored)");
        return false;
    }
    return true;
}

}  // namespace Marova
