#pragma once
// Names and numbers the game shares across subsystems: asset priorities, entity groups, physics
// layers, ad placement keys and settings keys. They are contracts with the content and the saves.
#include <string>
#include <string_view>

namespace Marova::Constant {

// Fills "{0}" of a key or path pattern with one argument.
inline std::string Format(std::string_view pattern, std::string_view arg) {
    std::string out(pattern);
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + arg.size()))
        out.replace(at, 3, arg);
    return out;
}

// Passed to the resource loader with each request; higher loads first.
namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int ItemAsset = 70;
inline constexpr int EntityAsset = 60;
}  // namespace AssetPriority

// Entity-manager group names.
namespace EntityGroup {
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view Monster = "Monster";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Particle = "Particle";
inline constexpr std::string_view City = "City";
inline constexpr std::string_view Ship = "Ship";
inline constexpr std::string_view HexMap = "HexMap";
}  // namespace EntityGroup

// Engine layer names. The hero's layer really is "jiaose": the scene's triggers test for it.
namespace Layer {
inline constexpr std::string_view City = "City";
inline constexpr std::string_view Player = "jiaose";
inline constexpr std::string_view HexItem = "HexItem";
inline constexpr std::string_view MaterialItem = "Mat";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view Area = "Area";
inline constexpr std::string_view Terrain = "Terrain";
inline constexpr std::string_view Monster = "Monster";
}  // namespace Layer

namespace KeyValue {
inline constexpr int SeaGold_Interval = 120;
inline constexpr int SeaGold_Effect = 60;
}  // namespace KeyValue

namespace Story {
inline constexpr int CityLevelMax = 5;
inline constexpr int EquipLevelMax = 16;
}  // namespace Story

// Rewarded-video placement keys; "{0}" takes an id (see Format).
namespace RewardADType {
inline constexpr std::string_view ShipLineReward = "ShipLineReward";
inline constexpr std::string_view ADMaterial = "ADMaterial_{0}";
inline constexpr std::string_view TaskMore = "TaskMore_{0}";
inline constexpr std::string_view CityRankUp = "CityRankUp";
inline constexpr std::string_view ADProduce = "Produce_{0}";
inline constexpr std::string_view ADEquipDouble = "EquipDouble";
inline constexpr std::string_view ADHexUnlockNoEnough = "ADHexUnlockNoEnough_{0}";
inline constexpr std::string_view ADHexUnlockBless = "ADHexUnlockBless_{0}";
inline constexpr std::string_view FishGameDoubleAward = "FishGameDoubleAward";
}  // namespace RewardADType

// Settings-store keys of the progress stores. The owners' own keys (the map store) sit with them.
namespace Setting {
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";  // {0} = sound group name
// The machine's own random identity where it has no machine id; kept out of exported saves.
inline constexpr std::string_view DeviceFallbackId = "Device.FallbackId";
inline constexpr std::string_view PlayerMaterial = "Player.Material";
inline constexpr std::string_view PlayerEquip = "Player.Equip";
inline constexpr std::string_view PlayerHero = "Player.Hero";
inline constexpr std::string_view PlayerExchange = "Player.Exchange";
inline constexpr std::string_view PlayerCity = "Player.City";
inline constexpr std::string_view PlayerUnLockCity = "Player.unlockCity";
inline constexpr std::string_view PlayerShipLane = "Player.ShipLane";
inline constexpr std::string_view PlayerLaneMaterial = "Player.Lane.Material";
inline constexpr std::string_view playerGetLaneMatTime = "Player.GetLaneMat.Time";
inline constexpr std::string_view BuildEntityInfo = "Build.Entity.Info";
inline constexpr std::string_view ShopInfo = "Build.Shop.Info";
inline constexpr std::string_view PlayerHexBless = "Player.HexBless";
inline constexpr std::string_view PlayerTask = "Player.Task";
inline constexpr std::string_view PlayerGuide = "Player.Guide";
inline constexpr std::string_view PlayerGuideProduce = "Player.Guide.Produce";
inline constexpr std::string_view PlayerGuideMiniFish = "Player.Guide.MiniFish";
inline constexpr std::string_view MiniGameFishHook = "Player.FishGame.FishHook";
}  // namespace Setting

}  // namespace Marova::Constant
