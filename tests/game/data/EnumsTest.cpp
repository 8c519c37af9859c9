/*
 * Pins the names and underlying numbers of the game's enumerations. ExpectRoundTrip turns a value
 * into its name and that name back into a value, so both directions have to agree on one exact
 * spelling, odd spellings included. The other tests fix single numbers and show what a lookup
 * gives for a text or a number that has no enumerator.
 */
#include <gtest/gtest.h>

#include "game/data/Enums.h"

using namespace Marova;

namespace {

template <class E>
void ExpectRoundTrip(E value, std::string_view name) {
    EXPECT_EQ(EnumName(value), name);
    // Value-initialised to zero, which can itself be an enumerator, so the result of the parse is
    // asserted before the value is compared.
    E parsed{};
    ASSERT_TRUE(TryParseEnum<E>(name, parsed)) << name;
    EXPECT_EQ(parsed, value);
}

TEST(Enums, NamesRoundTripWithTheGamesSpelling) {
    ExpectRoundTrip(EnumMaterial::Coin, "Coin");
    ExpectRoundTrip(EnumMaterial::Gift6, "Gift6");
    ExpectRoundTrip(EnumFarmEquip::Harmmer, "Harmmer");
    ExpectRoundTrip(EnumErrorCode::Not_Enough_Materias, "Not_Enough_Materias");
    ExpectRoundTrip(EnumErrorCode::No_AD_Avaliable, "No_AD_Avaliable");
    ExpectRoundTrip(EnumErrorCode::NO_MUCH_FISH_HOOK, "NO_MUCH_FISH_HOOK");
    ExpectRoundTrip(PlayerStatus::WalkDecert, "WalkDecert");
    ExpectRoundTrip(EnumEntity::GG_xiaochouyurou_2, "GG_xiaochouyurou_2");
    ExpectRoundTrip(EnumEntity::dockLightParticle, "dockLightParticle");
    ExpectRoundTrip(EnumEntity::ColorStoneBomReParticle, "ColorStoneBomReParticle");
    ExpectRoundTrip(EnumEntity::TX_DiaoYu_Zi_EN, "TX_DiaoYu_Zi_EN");
    ExpectRoundTrip(EnumCity::UnknownSea7, "UnknownSea7");
    ExpectRoundTrip(EnumUIForm::UIADMaterial, "UIADMaterial");
    ExpectRoundTrip(EnumActionType::unLockHex, "unLockHex");
    ExpectRoundTrip(EnumSysConfig::unlockspeed, "unlockspeed");
}

TEST(Enums, ValuesMatchTheirNumbers) {
    EXPECT_EQ(static_cast<int>(EnumEntity::Player), 999);
    EXPECT_EQ(static_cast<int>(EnumEntity::TX_DiaoYu_Zi_EN), 1102);
    EXPECT_EQ(static_cast<int>(EnumCity::UnknownSea1), 201);
    EXPECT_EQ(static_cast<int>(EnumMaterial::CannedFish), 2001);
    EXPECT_EQ(static_cast<int>(EnumFarmEquip::None), 3);
    EXPECT_EQ(static_cast<int>(EnumHexType::Guard), 102);
    EXPECT_EQ(static_cast<int>(EnumUIForm::UIConfirmForm), 1024);
    EXPECT_EQ(EnumEntries<EnumEntity>().size(), 144u);
}

TEST(Enums, ParsingIsExactAndUnknownValuesHaveNoName) {
    // Wood stands in as a marker: it must still be there after three failed parses, because a
    // failure leaves the output untouched.
    EnumMaterial m = EnumMaterial::Wood;
    EXPECT_FALSE(TryParseEnum<EnumMaterial>("coin", m));
    EXPECT_FALSE(TryParseEnum<EnumMaterial>(" Coin", m));
    // Digits are not taken as a name, although EnumToString writes digits for a value without one.
    EXPECT_FALSE(TryParseEnum<EnumMaterial>("1010", m));
    EXPECT_EQ(m, EnumMaterial::Wood);
    // No enumerator has the number 1234, so EnumName gives an empty text while EnumToString falls
    // back to the decimal number.
    EXPECT_EQ(EnumName(static_cast<EnumMaterial>(1234)), "");
    EXPECT_EQ(EnumToString(static_cast<EnumMaterial>(1234)), "1234");
    EXPECT_EQ(EnumToString(EnumCityProp::ShipIncome), "ShipIncome");
    EXPECT_FALSE(IsEnumDefined(static_cast<EnumCity>(109)));
}

}  // namespace
