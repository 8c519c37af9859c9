/*
 * Maps the language kind reported by the device to one of three interface languages, unless an
 * override is set.
 */
#include "game/shell/LanguageSettings.h"

namespace Marova {

framework::Language LanguageSettings::FromSystem(const engine::SystemLanguageInfo& info) {
    switch (info.kind) {
        case engine::SystemLanguageKind::ChineseSimplified: return framework::Language::ChineseSimplified;
        case engine::SystemLanguageKind::ChineseTraditional: return framework::Language::ChineseTraditional;
        default: return framework::Language::English;
    }
}

framework::Language LanguageSettings::Choose() {
    // Unspecified doubles as "no override", so it cannot itself be forced as a language.
    if (override_ != framework::Language::Unspecified) return override_;
    return FromSystem(engine::Platform::SystemLanguage());
}

}  // namespace Marova
