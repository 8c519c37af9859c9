/*
 * Covers the two view helpers: loading a sprite into an image, and filling a list with item views
 * cloned from a template. The sprite test follows a path from a pending load to a shared pool that
 * later calls answer from at once. The list test calls fillMaterialList repeatedly on one list,
 * because its result depends on the views left there by the call before.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "../../framework/common/AssetFolder.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/resource/ResourceManager.h"
#include "game/actions/UIItem.h"
#include "game/data/UtilsUtility.h"

using namespace Marova;

namespace {

engine::Image* MakeImage(engine::World& world, const char* name) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Image>();
}

}  // namespace

TEST(UtilsUtilitySprites, RacingLoadsBothShowTheTextureAndThePoolKeepsTheFirst) {
    test::UiWorld w;
    framework::test::AssetFolder assets;
    assets.Write("Assets/Main/UI/UISprites/prop/Coin.png", "not decoded here");
    auto* resources = GameEntry::Resource;
    resources->SetAssetRoot(assets.Root());
    // The decoder ignores the file's content and returns a fixed 4x2 image, so the file on disk
    // only has to exist.
    resources->SetTextureDecoder([](const std::string&, std::string*) {
        auto img = std::make_shared<framework::Image>();
        img->width = 4;
        img->height = 2;
        // Four channels for each of the 4 * 2 pixels make 32 bytes.
        img->rgba.assign(4 * 2 * 4, 255);
        return std::shared_ptr<const framework::Image>(img);
    });
    const std::string path = "Assets/Main/UI/UISprites/prop/Coin.png";
    engine::Image* a = MakeImage(w.world, "a");
    engine::Image* b = MakeImage(w.world, "b");
    UtilsUtility::loadSprite(path, a);
    // The second request starts before the first has put anything into the pool, so both go
    // through a load.
    UtilsUtility::loadSprite(path, b);
    EXPECT_EQ(a->GetSprite(), nullptr);  // still loading
    w.Frame();
    ASSERT_NE(a->GetSprite(), nullptr);
    ASSERT_NE(b->GetSprite(), nullptr);
    EXPECT_EQ(a->GetSprite()->texture, path);
    EXPECT_EQ(b->GetSprite()->texture, path);
    // a asked first, so its sprite is the one kept. The later completion for b must not replace
    // the entry, since views may already use it.
    EXPECT_EQ(UtilsUtility::SpritePool().at(path), a->GetSprite());
    EXPECT_EQ(a->GetRectTransform()->SizeDelta(), engine::Vector2(4, 2));  // natural size

    // Cached from now on: no load, same sprite at once.
    engine::Image* c = MakeImage(w.world, "c");
    UtilsUtility::loadSprite(path, c);
    EXPECT_EQ(c->GetSprite(), a->GetSprite());

    // A failed load changes nothing.
    UtilsUtility::loadSprite("Assets/Main/UI/UISprites/prop/Missing.png", c);
    // The frame gives the failed load time to finish. c must keep its old sprite, and the path
    // must not enter the pool, where it would count as loaded.
    w.Frame();
    EXPECT_EQ(c->GetSprite(), a->GetSprite());
    EXPECT_EQ(UtilsUtility::SpritePool().count("Assets/Main/UI/UISprites/prop/Missing.png"), 0u);
    // The sprite is pooled by now, so this also takes the immediate path with a null image.
    UtilsUtility::loadSprite(path, nullptr);  // nothing to show it on
}

namespace {
// The template is inactive, so each clone has to be switched on, which the ActiveSelf check relies
// on. The test reads the children's texts through the view's propNumber and tipText.
constexpr const char* kItem = R"({"name": "item", "active": false,
  "components": [{"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "UIItem"}],
  "children": [
    {"name": "bgImage", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "propNumber", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "tipText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// Holds a list whose first child is the hidden template. The raw pointers refer to objects in w
// and are usable only while the fixture lives.
struct ListFixture {
    test::UiWorld w;
    std::shared_ptr<engine::Prefab> prefab;
    engine::Transform* list = nullptr;
    engine::GameObject* propIns = nullptr;

    ListFixture() {
        std::string error;
        prefab = engine::Prefab::FromText(kItem, "item", &error);
        EXPECT_TRUE(prefab) << error;
        engine::GameObject* root = w.world.CreateGameObject("list");
        root->AddComponent<engine::RectTransform>();
        list = root->GetTransform();
        propIns = w.world.Instantiate(*prefab, list);  // the template sits in the list, hidden
    }
    // Returns the item views in child order, which the tests index by position. The template is
    // left out although it carries a UIItem too, and so are objects already marked for destruction
    // but still among the children.
    std::vector<UIItem*> Views() const {
        std::vector<UIItem*> out;
        for (engine::Transform* c : list->Children())
            if (c->GetGameObject() != propIns && !c->GetGameObject()->IsDestroyPending())
                if (auto* v = c->GetGameObject()->GetComponent<UIItem>()) out.push_back(v);
        return out;
    }
};
}  // namespace

TEST(UtilsUtilityItemLists, ViewsFollowTheItemsAndAnEmptyMapDestroysThemAll) {
    ListFixture f;
    MaterialItem coin(EnumMaterial::Coin, 1500);
    coin.numberPre = "x";
    coin.tip = "gold";
    // Amounts are shortened for display: 1500 with the prefix x becomes x1.5k.
    UtilsUtility::fillMaterialList(f.propIns, f.list, std::vector<MaterialItem>{coin, {EnumMaterial::Wood, 3}});
    auto views = f.Views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->materialId, EnumMaterial::Coin);
    EXPECT_EQ(views[0]->propNumber->GetText(), "x1.5k");
    EXPECT_EQ(views[0]->tipText->GetText(), "gold");
    EXPECT_TRUE(views[0]->GetGameObject()->ActiveSelf());
    UIItem* coinView = views[0];

    // The coin view is reused with its new amount; wood goes, fish comes.
    f.w.Frame();
    // These items set no prefix or tip, so whatever the coin view still shows of them comes from
    // the first fill.
    std::map<EnumMaterial, MaterialItem> next{{EnumMaterial::Coin, {EnumMaterial::Coin, 7}},
                                              {EnumMaterial::Fish, {EnumMaterial::Fish, 2}}};
    UtilsUtility::fillMaterialList(f.propIns, f.list, next);
    f.w.Frame();
    views = f.Views();
    ASSERT_EQ(views.size(), 2u);
    // Comparing pointers proves that the coin view was kept; a fresh clone with the same material
    // would fail here.
    EXPECT_EQ(views[0], coinView);
    EXPECT_EQ(coinView->propNumber->GetText(), "x7");  // the prefix given when it was loaded
    EXPECT_EQ(views[1]->materialId, EnumMaterial::Fish);

    // The map overload is called explicitly with an empty map, which has to remove the views but
    // not the template beside them.
    UtilsUtility::fillMaterialList(f.propIns, f.list, std::map<EnumMaterial, MaterialItem>{});
    f.w.Frame();
    EXPECT_TRUE(f.Views().empty());
    EXPECT_NE(f.propIns->GetTransform()->Parent(), nullptr);  // the template stays
}
