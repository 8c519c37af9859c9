#pragma once
// The game's service settings file (Assets/Main/Config/Services.json): the identifiers of the outside
// services are configuration, empty by default, never constants in code and never logged.
#include <string>

#include "engine/core/Json.h"

namespace Marova {
// False when the file is missing (silently: every member keeps its default) or does not parse (an
// error line names the file).
bool ReadServiceSettings(const std::string& file, engine::json::Document& doc);
}  // namespace Marova
