#pragma once
// The whole settings store as one JSON object and back, for looking into a save and moving one
// between machines. Objects are embedded as JSON; bools, ints, floats and texts keep their type
// (floats always carry a decimal point, so they read back as floats).
#include <string>
#include <string_view>

#include "framework/settings/SettingsStore.h"

namespace framework {

// Keys in sorted order; pretty adds line breaks and indentation.
std::string DumpSettingsJson(const SettingsStore& store, bool pretty = true);
// Replaces the store's content with the object's members and saves. False (store untouched)
// with a reason when the text is not one JSON object.
bool ImportSettingsJson(SettingsStore& store, std::string_view json, std::string& error);

}  // namespace framework
