/*
 * Builds asset paths by joining a fixed folder, the caller's name and an extension. The functions
 * do not look at the disk or check the name, so a wrong name shows up when the path is loaded.
 * Dictionary paths also depend on the current language, the one piece of shared state here.
 */
#include "game/shell/AssetUtility.h"

namespace Marova {

namespace {

std::string& LanguageName() {
    // Created on first use, so a path can be asked for during static initialization too; English
    // holds until a language is set.
    static std::string language = "English";
    return language;
}

std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

}  // namespace

void AssetUtility::SetCurrentLanguage(std::string_view language) {
    LanguageName().assign(language);
}
// The reference is to the live name and shows later changes; copy it to keep the old language.
const std::string& AssetUtility::CurrentLanguage() {
    return LanguageName();
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return Join("Assets/Main/DataTables/", assetName, fromBytes ? ".bytes" : ".txt");
}

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes) {
    // The language is read on each call, so paths built earlier keep the former folder.
    return GetDictionaryAsset(CurrentLanguage(), assetName, fromBytes);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view language, std::string_view assetName, bool fromBytes) {
    // "English" and "Default" as text give Assets/Main/Localization/English/Default.xml. The inner
    // string lives until the outer Join has copied it.
    return Join(Join("Assets/Main/Localization/", language, "/"), assetName, fromBytes ? ".bytes" : ".xml");
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    return Join("Assets/Main/Scenes/", assetName, SceneExtension);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName, std::string_view assetGroup) {
    return Join(Join("Assets/Main/Sounds/", assetGroup, "/"), assetName, ".mp3");
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return Join("Assets/Main/Entities/", assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return Join("Assets/Main/UI/UIForms/", assetName, TemplateExtension);
}

std::string AssetUtility::GetParticleAsset(std::string_view assetName) {
    // ParticleFolder brings its own slash, so none is added here.
    return Join(Join("Assets/TX/", ParticleFolder), assetName, TemplateExtension);
}

std::string AssetUtility::getCityIconAsset(std::string_view assetName) {
    return Join("Assets/Main/UI/UISprites/city/", assetName, ".png");
}

// The name may hold a subfolder: "city/x" gives the same path as getCityIconAsset("x").
std::string AssetUtility::getCommonAsset(std::string_view assetName) {
    return Join("Assets/Main/UI/UISprites/", assetName, ".png");
}

std::string AssetUtility::getMaterialAsset(std::string_view materialName) {
    return Join("Assets/Main/UI/UISprites/prop/", materialName, ".png");
}

std::string AssetUtility::getEquipAsset(std::string_view equipName) {
    return Join("Assets/Main/UI/UISprites/part/", equipName, ".png");
}

std::string AssetUtility::getHeroAsset(std::string_view heroName) {
    return Join("Assets/Main/UI/UISprites/hero/", heroName, ".png");
}

}  // namespace Marova
