#pragma once
// Keeps the world's settings store open for the whole run; it saves when the world goes away.
#include <string>

#include "engine/core/System.h"
#include "framework/settings/SettingsStore.h"

namespace engine {
class World;
}

namespace framework {

class SettingsSystem : public engine::System {
public:
    SettingsStore& Store() { return store_; }

private:
    SettingsStore store_;
};

// Opens the store in folder (once; later calls return the same store).
SettingsStore& InstallSettings(engine::World& world, const std::string& folder);

}  // namespace framework
