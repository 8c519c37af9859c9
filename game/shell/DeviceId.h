#pragma once
// The device's identifier for the outside services: a keyed hash of the machine id (or of a random id
// kept in the settings store where the machine has none). Never logged or shown.
#include <string>

namespace Marova {
std::string GameDeviceId(const std::string& deviceIdKey);
}
