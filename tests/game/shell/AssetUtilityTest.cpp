/*
 * Pins the exact asset paths and setting keys that the game builds from short names. A changed
 * folder, extension or key pattern makes a comparison here fail.
 */
#include <gtest/gtest.h>

#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"

using namespace Marova;

namespace {

TEST(AssetUtility, Paths) {
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Monster", true), "Assets/Main/DataTables/Monster.bytes");
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Monster", false), "Assets/Main/DataTables/Monster.txt");
    // This form names its language in the call, so it does not depend on the language set below.
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("ChineseSimplified", "Default", false),
              "Assets/Main/Localization/ChineseSimplified/Default.xml");
    // The shorter form on the next line takes its language from here, so this call has to come
    // first.
    AssetUtility::SetCurrentLanguage("English");
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("ErrorCode", true), "Assets/Main/Localization/English/ErrorCode.bytes");
    EXPECT_EQ(AssetUtility::GetSceneAsset("Main"), "Assets/Main/Scenes/Main.json");
    // The file name is the first argument and its folder the second, the reverse of their order in
    // the path.
    EXPECT_EQ(AssetUtility::GetSoundAsset("MainBGM", "Music"), "Assets/Main/Sounds/Music/MainBGM.mp3");
    EXPECT_EQ(AssetUtility::GetEntityAsset("Equip/Weapon1"), "Assets/Main/Entities/Equip/Weapon1.json");
    EXPECT_EQ(AssetUtility::GetUIFormAsset("UITips"), "Assets/Main/UI/UIForms/UITips.json");
    EXPECT_EQ(AssetUtility::GetParticleAsset("CoralChip"), "Assets/TX/Particles/CoralChip.json");
    EXPECT_EQ(AssetUtility::getCityIconAsset("ShallowSea"), "Assets/Main/UI/UISprites/city/ShallowSea.png");
    EXPECT_EQ(AssetUtility::getCommonAsset("hex"), "Assets/Main/UI/UISprites/hex.png");
    EXPECT_EQ(AssetUtility::getMaterialAsset("Coin"), "Assets/Main/UI/UISprites/prop/Coin.png");
    EXPECT_EQ(AssetUtility::getEquipAsset("Weapon1"), "Assets/Main/UI/UISprites/part/Weapon1.png");
    EXPECT_EQ(AssetUtility::getHeroAsset("Hero1"), "Assets/Main/UI/UISprites/hero/Hero1.png");
}

TEST(Constant, KeysFillTheirArgument) {
    EXPECT_EQ(Constant::Format(Constant::Setting::SoundGroupMuted, "Music"), "Setting.MusicMuted");
    EXPECT_EQ(Constant::Format(Constant::RewardADType::ADMaterial, "1002"), "ADMaterial_1002");
    // The argument itself looks like a placeholder and must come out untouched, which shows that
    // inserted text is not expanded again.
    EXPECT_EQ(Constant::Format(Constant::RewardADType::ADProduce, "{0}"), "Produce_{0}");
    EXPECT_EQ(Constant::Layer::Player, "jiaose");
}

}  // namespace
