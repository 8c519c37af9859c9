#pragma once
// The whole settings store as one JSON object and back, for looking into a save and moving one
// between machines. Objects are embedded as JSON; bools, ints, floats and texts keep their type
// (floats always carry a decimal point, so they read back as floats).
#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/SettingsStore.h"

namespace framework {

// Keys under a private prefix (a machine's own identifiers) never leave the machine: a dump leaves
// them out, an import neither takes them from the file nor drops the store's own.
using PrivatePrefixes = std::vector<std::string>;

// Keys in sorted order; pretty adds line breaks and indentation.
std::string DumpSettingsJson(const SettingsStore& store, bool pretty = true, const PrivatePrefixes& privateKeys = {});
// Replaces the store's content with the object's members and saves. False (store untouched)
// with a reason when the text is not one JSON object.
bool ImportSettingsJson(SettingsStore& store, std::string_view json, std::string& error,
                        const PrivatePrefixes& privateKeys = {});

}  // namespace framework
