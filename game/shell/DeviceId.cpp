/*
 * Lends the settings store to the platform's device identifier through two callbacks, so a
 * fallback id can be kept there.
 */
#include "game/shell/DeviceId.h"

#include "engine/platform/Platform.h"
#include "framework/settings/SettingsStore.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

std::string GameDeviceId(const std::string& deviceIdKey) {
    const std::string key(Constant::Setting::DeviceFallbackId);
    engine::DeviceIdStore store;
    // The store is looked up when called; without one, reads give an empty string and writes are
    // dropped.
    store.get = [key] { return GameEntry::Setting ? GameEntry::Setting->GetString(key) : std::string(); };
    store.set = [key](const std::string& id) {
        if (GameEntry::Setting) GameEntry::Setting->SetString(key, id);
    };
    return engine::Platform::DeviceIdentifier(deviceIdKey, store);
}

}  // namespace Marova
