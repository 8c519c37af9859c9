#pragma once
// The player's export and import of a save: the settings store as one JSON object.
#include <string>

namespace marova::app {
// Prints every key and value of the store in DIR as one JSON object on stdout. Exit code.
int DumpSave(const std::string& dir);
// Replaces the store in DIR with the JSON object in FILE. Exit code.
int ImportSave(const std::string& file, const std::string& dir);
}  // namespace marova::app
