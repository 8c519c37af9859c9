/*
 * Keeps each enumeration as one list macro that applies a given macro X to its (name, value)
 * pairs. MAROVA_ENUM_MEMBER turns a list into enumerators, while EnumEntries offers the members as
 * value and name pairs at run time. EnumName and TryParseEnum scan those entries in opposite
 * directions, and EnumToString and IsEnumDefined build on EnumName. There is no mutable state and
 * no call order to keep; the entry tables are only declared here, and each needs one definition in
 * a source file.
 */
#pragma once
// The game's enumerations with their member names. Names are spelled as the game spells them
// (quirks included): they are save keys, text keys and table contents, so they must not change.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Marova {

// One member as plain data. The name is a view and owns nothing, so it must point at text that
// outlives its users, such as a string literal; EnumName hands this same view to its callers.
struct EnumEntry {
    std::int32_t value;
    std::string_view name;
};

// clang-format off
#define MAROVA_ENUM_MEMBER(name, value) name = value,

// Values are written out, not counted up, so a member can be added between others without moving
// the rest. Gaps are allowed: 2002, between CannedFish and StoneBrick, names no member, and
// EnumToString gives "2002" for it. In these lists the backslash must stay the last character of a
// continued line.
#define MAROVA_ENUM_MATERIAL(X)                                                                                   \
    X(None, 0) X(Fish, 1001) X(Coral, 1002) X(Wood, 1003) X(Stone, 1004) X(Petrol, 1005) X(Lava, 1006)           \
    X(Ice, 1007) X(Magnetite, 1008) X(ColorStone, 1009) X(Coin, 1010) X(CannedFish, 2001) X(StoneBrick, 2003)    \
    X(WoodBrick, 2004) X(Gunpowder, 2005) X(Ruby, 2006) X(Sapphire, 2007) X(Magnet, 2008) X(Pearl, 2009)         \
    X(GiftRedFish, 3001) X(GiftBlessBag, 3002) X(GiftBlessBox, 3003) X(Gift4, 3004) X(Gift5, 3005) X(Gift6, 3006)

// The values come in two blocks, 101 to 108 and 201 to 207. Counting from the first to the last
// would pass through numbers without a member, so walk EnumEntries instead.
#define MAROVA_ENUM_CITY(X)                                                                                       \
    X(None, 0) X(ShallowSea, 101) X(DeepSea, 102) X(StormSea, 103) X(BloodSea, 104) X(ColdSea, 105)              \
    X(VolcanoSea, 106) X(BermudaSea, 107) X(Atlantis, 108) X(UnknownSea1, 201) X(UnknownSea2, 202)               \
    X(UnknownSea3, 203) X(UnknownSea4, 204) X(UnknownSea5, 205) X(UnknownSea6, 206) X(UnknownSea7, 207)

// Numbers are unique only within one list: 101 is Produce here but ShallowSea in EnumCity. A bare
// integer therefore needs its enumeration known before it can be named.
#define MAROVA_ENUM_CITYPROP(X) X(None, 0) X(Produce, 101) X(Renew, 102) X(ShipSpeed, 103) X(ShipIncome, 104)

// No member has the value 0, so EnumHexType{} is not a defined member and EnumToString writes it
// as "0".
#define MAROVA_ENUM_HEXTYPE(X) X(MapItem, 100) X(TransferDoor, 101) X(Guard, 102)

// Some names also occur in other lists under other numbers: Snakehead is 150 here and 101 in
// EnumMonster, so casting EnumMonster::Snakehead to EnumEntity gives RedFish. Convert between such
// lists by name or by an explicit mapping. City, Shop and Dock are the exception, as BuildType
// repeats their numbers and must change with them.
#define MAROVA_ENUM_ENTITY(X)                                                                                     \
    X(None, 0) X(RedFish, 101) X(YellowFish, 102) X(Coral, 103) X(Box, 104) X(Reef, 105) X(Petrol, 106)          \
    X(Volcano, 107) X(Iceberg, 108) X(Pirate, 109) X(Magnetite, 110) X(ColorStone, 111) X(Mermaid, 120)          \
    X(CoinBox, 121) X(Wreck, 122) X(WreckedPlane, 123) X(City, 124) X(Shop, 125) X(CityLaneShip, 126)            \
    X(HexMapItem, 127) X(Dock, 128) X(GG_shanhu, 129) X(GG_shanhu_1, 130) X(GG_shicai, 131) X(GG_shicai_1, 132)  \
    X(GG_xiaochouyurou, 133) X(GG_xiaochouyurou_1, 134) X(GG_box1, 135) X(GG_box2, 136)                          \
    X(GG_xiaochouyurou_2, 137) X(GG_Petrol1, 138) X(GG_Petrol2, 139) X(GG_Fish4, 140) X(GG_Fish5, 141)           \
    X(GG_Ice1, 142) X(GG_Ice2, 143) X(GG_Ice3, 144) X(Snakehead, 150) X(Shark, 151) X(Octopus, 152)              \
    X(Godzilla, 153) X(DevilRay, 154) X(WoodShip, 180)                                                            \
    X(CoralParticle, 200) X(ReefParticle, 201) X(MagnetiteParticle, 202) X(VolcanoParticle, 203)                 \
    X(BoxParticle, 204) X(ColorStoneParticle, 205) X(OilwellParticle, 206) X(IcebergParticle, 207)               \
    X(FishParticle, 208) X(CoralChip, 250) X(ReefChip, 251) X(FishChip, 252) X(FishMeatChip, 253)                \
    X(YellowFishChip, 254) X(StoneChip, 255) X(CoinChip, 256) X(CannedFishChip, 257) X(WoodChip, 258)            \
    X(StormRedFishChip, 259) X(BloodSeaFishChip, 260) X(WoodBrickChip, 261) X(PetrolChip, 262)                   \
    X(GunpowderChip, 263) X(IceChip, 264) X(SapphireChip, 265) X(CoinBoxChip1, 280) X(CoinBoxChip2, 281)         \
    X(CoinBoxChip3, 282)                                                                                          \
    X(CoreReParticle, 301) X(ReefReParticle, 302) X(MagnetiteReParticle, 303) X(VolcanoReParticle, 304)          \
    X(BoxReParticle, 305) X(ColorStoneReParticle, 306) X(OilwellReParticle, 307) X(IcebergReParticle, 308)       \
    X(FishReParticle, 309) X(FishProduce, 350) X(StoneProduce, 351) X(WeaponRankUp, 380) X(FishRankUp, 381)      \
    X(FarmRankUp, 382) X(HeroRankUp, 383) X(CoreBomParticle, 401) X(ReefBomParticle, 402)                        \
    X(MagnetiteBomParticle, 403) X(VolcanoBomParticle, 404) X(BoxBomParticle, 405)                               \
    X(ColorStoneBomReParticle, 406) X(OilwellBomParticle, 407) X(IcebergBomParticle, 408)                        \
    X(MonsterRefresh, 501) X(PlayerAttWeaponBoom, 502) X(PlayerAttWeaponBullet, 503)                             \
    X(PlayerAttWeaponFire, 504) X(OctopusAttBomb, 505) X(OctopusAttBullet, 506) X(PirateBullet, 507)             \
    X(PirateAttBoom, 508) X(MateriaTrail, 550)                                                                    \
    X(BowenDanduParticle, 601) X(ChuanLianyiParticle, 602) X(Huoshankou1Particle, 603)                           \
    X(JianzhuLightParticle, 604) X(QipaoParticle, 605) X(ShuihuaParticle, 606) X(YuParticle, 607)                \
    X(YunParticle, 608) X(dockLightParticle, 609) X(CoralStand, 610) X(CoinBoxStand, 611)                        \
    X(WeaponDockStand, 612) X(Bullet, 700) X(GodzillaBullet, 701) X(DeadReturnParticle1, 750)                    \
    X(DeadReturnParticle2, 751) X(ADLightParticle, 752) X(RayLine, 800) X(FishLine, 801)                         \
    X(FishGameRedFish, 802) X(FishGameYellowFish, 803) X(FishGameBaoxiang, 804) X(FishGameBaodai, 805)           \
    X(FishGameStormFish, 806) X(FishGameShark, 807) X(FishGameOctopus, 808) X(FishGameDevilRay, 809)             \
    X(FishGameBloodFish, 810) X(StormRedFish, 900) X(BloodSeaFish, 901) X(ColdSeaFish, 902)                      \
    X(DeepSeaCoinBox, 910) X(StormSeaCoinBox, 911) X(BloodSeaFishCoinBox, 912) X(ColdSeaCoinBox, 913)            \
    X(VolcanoSeaCoinBox, 914) X(BermudaSeaCoinBox, 915) X(Player, 999) X(SeaGodBuff, 1100)                       \
    X(TX_DiaoYu_Zi, 1101) X(TX_DiaoYu_Zi_EN, 1102)

// Success is 0, so a value-initialized code reads as success. Letter case varies between members
// and TryParseEnum compares exactly: "Rank_Limit" does not find RANK_LIMIT.
#define MAROVA_ENUM_ERRORCODE(X)                                                                                  \
    X(Success, 0) X(Not_Enough_Materias, 1) X(Hero_Max_Level, 2) X(Equip_Max_Level, 3) X(System_Db_Error, 4)     \
    X(Materias_Not_Exchange, 5) X(City_Has_Unlock, 6) X(Line_Has_UnLock, 7) X(City_Max_Level, 8)                 \
    X(Line_No_Award, 9) X(Materias_Not_Sell, 10) X(RANK_LIMIT, 11) X(No_AD_Avaliable, 12)                        \
    X(NO_MUCH_FISH_HOOK, 13)

// None is 3 here, while the other lists that have a None give it 0. EnumFarmEquip{} is therefore
// Harmmer, and "no equipment" has to be assigned explicitly.
#define MAROVA_ENUM_FARMEQUIP(X) X(Harmmer, 0) X(Fishingrod, 1) X(Weapon, 2) X(None, 3)

// Zero is Idle, so a value-initialized status is already a defined member.
#define MAROVA_ENUM_PLAYERSTATUS(X) \
    X(Idle, 0) X(Reborn, 1) X(Farming, 2) X(Fighting, 3) X(Dead, 4) X(WalkDecert, 5)

// Apart from None, the values run from 1001 to 1024 without a gap.
#define MAROVA_ENUM_UIFORM(X)                                                                                     \
    X(None, 0) X(UIMainMenuForm, 1001) X(UIOptionsForm, 1002) X(UISplashForm, 1003) X(UIPackageForm, 1004)       \
    X(UIMainForm, 1005) X(UIShipForm, 1006) X(UIShipLineForm, 1007) X(UIShipLineAwardForm, 1008)                 \
    X(UICityRankUpForm, 1009) X(UIShopForm, 1010) X(UISetForm, 1011) X(UITips, 1012) X(UIStartForm, 1013)        \
    X(UIEquipRankLimit, 1014) X(UITaskInfoForm, 1015) X(UIAwardForm, 1016) X(UIAwardResultForm, 1017)            \
    X(UIFishingForm, 1018) X(UIRankUpTips, 1019) X(UIADMaterial, 1020) X(UIBlessBoxesForm, 1021)                 \
    X(UIMultiAwardForm, 1022) X(UIItemForm, 1023) X(UIConfirmForm, 1024)

#define MAROVA_ENUM_DOCK(X) X(FarmDock1, 101) X(FishDock1, 102) X(WeaponDock1, 103) X(HeroDock1, 104)

// There is no zero member, so a value-initialized EnumMonster is undefined to IsEnumDefined until
// a real value is assigned.
#define MAROVA_ENUM_MONSTER(X)                                                                                    \
    X(Snakehead, 101) X(Shark, 102) X(Octopus, 103) X(Godzilla, 104) X(DevilRay, 105) X(DevilRay2, 106)          \
    X(Pirate, 107) X(Pirate2, 108)

// MonsterReFresh has a capital F here, but EnumEntity spells its member MonsterRefresh, so neither
// name parses as the other enumeration.
#define MAROVA_ENUM_PARTICLETYPE(X)                                                                               \
    X(Gather, 101) X(Bomb, 102) X(Reborn, 103) X(MonsterReFresh, 104) X(MonsterAttBomb, 105)                     \
    X(MonsterAttBullet, 106) X(BulletBoom, 107) X(GatherChip, 108) X(UnLockChip, 109) X(ProduceAnim, 110)        \
    X(Stand, 111)

#define MAROVA_ENUM_SYSCONFIG(X) X(unlockspeed, 101)

// The unLock names start with a lower-case letter, and "UnLockCity" would not parse. None is 0, so
// a value-initialized action is None.
#define MAROVA_ENUM_ACTIONTYPE(X)                                                                                 \
    X(None, 0) X(GatherMat, 101) X(UpHero, 102) X(KillMonster, 103) X(SellMat, 104) X(ProduceMat, 105)           \
    X(unLockHex, 106) X(Share, 107) X(UpCity, 108) X(UpCityProp, 109) X(UpWeapon, 110) X(unLockCity, 111)        \
    X(unLockDock, 112) X(unLockShop, 113) X(unLockMap, 114) X(ClickProduce, 115) X(FishGetOne, 116)              \
    X(HexBless, 117) X(GetHexBless, 118) X(FishGameHookChange, 119) X(RepairAltar, 120)

// The kind of building a city generator places (its value is the building's entity type).
#define MAROVA_ENUM_BUILDTYPE(X) X(CITY, 124) X(SHOP, 125) X(DOCK, 128)

// The fixed std::int32_t underlying type lets these enumerations hold any 32-bit number, listed or
// not, without undefined behavior. A cast thus never proves that a value is a member;
// IsEnumDefined does.
enum class EnumMaterial : std::int32_t { MAROVA_ENUM_MATERIAL(MAROVA_ENUM_MEMBER) };
enum class EnumCity : std::int32_t { MAROVA_ENUM_CITY(MAROVA_ENUM_MEMBER) };
enum class EnumCityProp : std::int32_t { MAROVA_ENUM_CITYPROP(MAROVA_ENUM_MEMBER) };
enum class EnumHexType : std::int32_t { MAROVA_ENUM_HEXTYPE(MAROVA_ENUM_MEMBER) };
enum class EnumEntity : std::int32_t { MAROVA_ENUM_ENTITY(MAROVA_ENUM_MEMBER) };
enum class EnumErrorCode : std::int32_t { MAROVA_ENUM_ERRORCODE(MAROVA_ENUM_MEMBER) };
enum class EnumFarmEquip : std::int32_t { MAROVA_ENUM_FARMEQUIP(MAROVA_ENUM_MEMBER) };
enum class PlayerStatus : std::int32_t { MAROVA_ENUM_PLAYERSTATUS(MAROVA_ENUM_MEMBER) };
enum class EnumUIForm : std::int32_t { MAROVA_ENUM_UIFORM(MAROVA_ENUM_MEMBER) };
enum class EnumDock : std::int32_t { MAROVA_ENUM_DOCK(MAROVA_ENUM_MEMBER) };
enum class EnumMonster : std::int32_t { MAROVA_ENUM_MONSTER(MAROVA_ENUM_MEMBER) };
enum class EnumParticleType : std::int32_t { MAROVA_ENUM_PARTICLETYPE(MAROVA_ENUM_MEMBER) };
enum class EnumSysConfig : std::int32_t { MAROVA_ENUM_SYSCONFIG(MAROVA_ENUM_MEMBER) };
enum class EnumActionType : std::int32_t { MAROVA_ENUM_ACTIONTYPE(MAROVA_ENUM_MEMBER) };
// CITY, SHOP and DOCK are 124, 125 and 128, so casting to EnumEntity gives City, Shop and Dock.
// Going through text would fail, because the names differ in case.
enum class BuildType : std::int32_t { MAROVA_ENUM_BUILDTYPE(MAROVA_ENUM_MEMBER) };

// clang-format on

// Every member of an enumeration, in declaration order.
template <class E>
std::span<const EnumEntry> EnumEntries();

// Declares an explicit specialization, which must be visible before the first use of EnumEntries
// with that type. The general template has no body, so an enumeration without a specialization
// cannot use the helpers below.
#define MAROVA_DECLARE_ENUM_ENTRIES(E) \
    template <>                        \
    std::span<const EnumEntry> EnumEntries<E>();
// A new enumeration needs its own line here besides its list and its enum class.
MAROVA_DECLARE_ENUM_ENTRIES(EnumMaterial)
MAROVA_DECLARE_ENUM_ENTRIES(EnumCity)
MAROVA_DECLARE_ENUM_ENTRIES(EnumCityProp)
MAROVA_DECLARE_ENUM_ENTRIES(EnumHexType)
MAROVA_DECLARE_ENUM_ENTRIES(EnumEntity)
MAROVA_DECLARE_ENUM_ENTRIES(EnumErrorCode)
MAROVA_DECLARE_ENUM_ENTRIES(EnumFarmEquip)
MAROVA_DECLARE_ENUM_ENTRIES(PlayerStatus)
MAROVA_DECLARE_ENUM_ENTRIES(EnumUIForm)
MAROVA_DECLARE_ENUM_ENTRIES(EnumDock)
MAROVA_DECLARE_ENUM_ENTRIES(EnumMonster)
MAROVA_DECLARE_ENUM_ENTRIES(EnumParticleType)
MAROVA_DECLARE_ENUM_ENTRIES(EnumSysConfig)
MAROVA_DECLARE_ENUM_ENTRIES(EnumActionType)
MAROVA_DECLARE_ENUM_ENTRIES(BuildType)
#undef MAROVA_DECLARE_ENUM_ENTRIES

// The member's name; empty for a value that names no member.
template <class E>
std::string_view EnumName(E value) {
    // A linear scan, so the cost grows with the list. If two members ever shared a value, the
    // first one declared would give the name.
    for (const EnumEntry& e : EnumEntries<E>())
        if (e.value == static_cast<std::int32_t>(value)) return e.name;
    // The empty view is the "no member" signal that EnumToString and IsEnumDefined test for, so no
    // entry may have an empty name.
    return {};
}

// The member's name, or the value's decimal digits when it names no member (how a value that
// came from a table or a save is still written out).
template <class E>
std::string EnumToString(E value) {
    // For EnumMaterial, 1010 gives "Coin" and 2002 gives "2002".
    std::string_view name = EnumName(value);
    // The digits do not make the round trip: TryParseEnum looks up names only and returns false
    // for "2002". The result is an owned string, unlike the view from EnumName.
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

// Exact, case-sensitive member name; `out` is left alone when the name is no member.
template <class E>
bool TryParseEnum(std::string_view name, E& out) {
    // Blanks are not trimmed, so " Coin" fails; the caller has to strip the text first, as the
    // material string parser does.
    for (const EnumEntry& e : EnumEntries<E>())
        if (e.name == name) {
            // Written only on a match, so a default the caller put in the variable beforehand
            // survives a failed parse.
            out = static_cast<E>(e.value);
            return true;
        }
    return false;
}

// True when the number belongs to a listed member. Use it after casting a raw integer: EnumDock
// 101 passes, while 105 and 0 do not.
template <class E>
bool IsEnumDefined(E value) {
    return !EnumName(value).empty();
}

}  // namespace Marova
