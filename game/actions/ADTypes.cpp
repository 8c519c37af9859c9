/*
 * Builds the value and name tables of EnumADType and EnumSupply from the same macro lists that
 * declare the enums, so they cannot drift apart.
 */
#include "game/actions/ADTypes.h"

namespace Marova {

#define MAROVA_AD_ENTRY(name, value) EnumEntry{value, #name},

template <>
std::span<const EnumEntry> EnumEntries<EnumADType>() {
    static constexpr EnumEntry entries[] = {MAROVA_ENUM_ADTYPE(MAROVA_AD_ENTRY)};
    return entries;
}

template <>
std::span<const EnumEntry> EnumEntries<EnumSupply>() {
    static constexpr EnumEntry entries[] = {MAROVA_ENUM_SUPPLY(MAROVA_AD_ENTRY)};
    return entries;
}

#undef MAROVA_AD_ENTRY

}  // namespace Marova
