#pragma once
// The parts of the ad cooldown keys: which offer a countdown belongs to, and what it supplies.
// Their member names become the keys' text, so they must not change.
#include "game/data/Enums.h"

namespace Marova {

// clang-format off
#define MAROVA_ENUM_ADTYPE(X)                                                                        \
    X(None, 0) X(AD_Supply, 2) X(AD_Supply_City, 3) X(AD_Supply_Dock, 4) X(AD_Produce, 5)           \
    X(AD_EquipeDouble_Interval, 6) X(AD_EquipeDouble_Effective, 7)
#define MAROVA_ENUM_SUPPLY(X) X(None, 0) X(Hex, 1)
// clang-format on

enum class EnumADType : std::int32_t { MAROVA_ENUM_ADTYPE(MAROVA_ENUM_MEMBER) };
enum class EnumSupply : std::int32_t { MAROVA_ENUM_SUPPLY(MAROVA_ENUM_MEMBER) };

template <>
std::span<const EnumEntry> EnumEntries<EnumADType>();
template <>
std::span<const EnumEntry> EnumEntries<EnumSupply>();

}  // namespace Marova
