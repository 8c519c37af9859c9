#pragma once
// Every asset path the game loads is built here, so content and code agree on one layout.
#include <string>
#include <string_view>

namespace Marova {

class AssetUtility {
public:
    // Scene files and object templates (entities, forms, particles) are JSON documents.
    static constexpr std::string_view SceneExtension = ".json";
    static constexpr std::string_view TemplateExtension = ".json";
    static constexpr std::string_view ParticleFolder = "Particles/";

    // The dictionary folder; the boot sets it from the localization dictionary's language.
    static void SetCurrentLanguage(std::string_view language);
    static const std::string& CurrentLanguage();

    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
    static std::string GetDictionaryAsset(std::string_view language, std::string_view assetName, bool fromBytes);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName, std::string_view assetGroup);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetParticleAsset(std::string_view assetName);
    static std::string getCityIconAsset(std::string_view assetName);
    static std::string getCommonAsset(std::string_view assetName);
    static std::string getMaterialAsset(std::string_view materialName);
    static std::string getEquipAsset(std::string_view equipName);
    static std::string getHeroAsset(std::string_view heroName);
};

}  // namespace Marova
