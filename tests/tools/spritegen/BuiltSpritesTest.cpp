// The build's asset folder holds the icons the tables name where the game looks for them, as PNGs
// the game's own decoder reads at their drawn size. Icons the recipe lacks are only listed (by
// IconDemands.RealContentMissingIconsListed), not failed: the tables grow ahead of the recipe.
#include <gtest/gtest.h>

#include "../../game/common/UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/ResourceManager.h"
#include "game/data/ProgressionRows.h"
#include "game/shell/AssetUtility.h"
#include "tools/spritegen/SpriteRecipe.h"

using namespace Marova;

TEST(BuiltSprites, TableIconsLoadThroughTheGameAtTheirDrawnSize) {
    spritegen::Recipe recipe;
    std::string error;
    ASSERT_TRUE(spritegen::LoadRecipeDir(MAROVA_SOURCE_DIR "/content/sprites", recipe, error)) << error;
    test::UiWorld w;
    GameEntry::Resource->SetAssetRoot(MAROVA_ASSET_DIR);
    std::vector<std::pair<std::string, engine::Image*>> shown;
    const std::string root = "Assets/Main/UI/UISprites/";
    auto show = [&](const std::string& path) {
        if (!recipe.Has(path.substr(root.size(), path.size() - root.size() - 4))) return;
        engine::GameObject* go = w.world.CreateGameObject(path);
        go->AddComponent<engine::RectTransform>();
        shown.emplace_back(path, go->AddComponent<engine::Image>());
    };
    for (const DRMaterial* row : GameEntry::DataTable->GetDataTable<DRMaterial>()->GetAllDataRows())
        show(AssetUtility::getMaterialAsset(row->Appearance()));
    for (const DREquip* row : GameEntry::DataTable->GetDataTable<DREquip>()->GetAllDataRows()) {
        show(AssetUtility::getEquipAsset(row->Appearance()));
        show(AssetUtility::getEquipAsset(row->AppearanceOutLine()));
    }
    ASSERT_FALSE(shown.empty());
    for (auto& [path, image] : shown) UtilsUtility::loadSprite(path, image);
    w.Frame();
    for (auto& [path, image] : shown) {
        ASSERT_NE(image->GetSprite(), nullptr) << path;
        EXPECT_EQ(image->GetRectTransform()->SizeDelta(), engine::Vector2(128, 128)) << path;
    }
}
