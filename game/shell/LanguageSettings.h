#pragma once
// The interface language follows the device at every launch (not a setting): Simplified or
// Traditional Chinese when the locale names the script or region, English for everything else,
// plain "zh" included. The runner's --lang overrides it.
#include "engine/platform/Platform.h"
#include "framework/localization/Localization.h"

namespace Marova {

class LanguageSettings {
public:
    static framework::Language FromSystem(const engine::SystemLanguageInfo& info);
    // Unspecified drops the override.
    static void SetOverride(framework::Language language) { override_ = language; }
    static framework::Language Override() { return override_; }
    // The override when set, else the system's.
    static framework::Language Choose();

private:
    static inline framework::Language override_ = framework::Language::Unspecified;
};

}  // namespace Marova
