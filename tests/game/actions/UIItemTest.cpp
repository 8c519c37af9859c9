/*
 * Tests the widget of icon and number on its own, built from a small inline template with no form
 * around it. MakeItem puts a fresh item into the test's own world. One test feeds loadData with
 * changing materials and amounts and reads back sprite, text and activity; the other steps frames
 * while the count-up coroutine rewrites the number.
 */
#include <gtest/gtest.h>

#include "../common/UiWorld.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/UIItem.h"
#include "game/shell/AssetUtility.h"

using namespace Marova;

namespace {
// propImage and propNumber are wired to children by name here. bgImage has no such entry, yet the
// first test expects it to be set.
constexpr const char* kItem = R"({"name": "item",
  "components": [{"type": "RectTransform"}, {"type": "UIItem", "propImage": "icon", "propNumber": "num"}],
  "children": [
    {"name": "bgImage", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "num", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

UIItem* MakeItem(engine::World& world) {
    std::string error;
    auto prefab = engine::Prefab::FromText(kItem, "item", &error);
    EXPECT_TRUE(prefab) << error;
    return world.Instantiate(*prefab)->GetComponent<UIItem>();
}
}  // namespace

TEST(UIItem, LoadsIconsOncePerMaterialAndHidesForNone) {
    test::UiWorld w;
    UIItem* item = MakeItem(w.world);
    ASSERT_TRUE(item->propImage && item->propNumber && item->bgImage);
    auto sprite = std::make_shared<engine::Sprite>();
    // Seeds the shared pool under Coin's asset path, so the icon resolves to a known sprite.
    UtilsUtility::SpritePool()[AssetUtility::getMaterialAsset("Coin")] = sprite;

    item->loadData(EnumMaterial::Coin, 1200, "x");
    EXPECT_EQ(item->propImage->GetSprite(), sprite);
    EXPECT_EQ(item->propNumber->GetText(), "x1.2k");
    // Clearing the sprite makes a reload visible: had the next call loaded the icon again, the
    // sprite would be back.
    item->propImage->SetSprite(nullptr);
    item->loadData(EnumMaterial::Coin, 5, "+");  // same material: no reload
    EXPECT_EQ(item->propImage->GetSprite(), nullptr);
    EXPECT_EQ(item->propNumber->GetText(), "+5");

    item->loadData(EnumMaterial::None, 0, "");
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    item->loadData(EnumMaterial::Coin, 1, "");
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
}

// The expected steps of 5, 4 and 4 match a twentieth of what is left, cut to a whole number: 100 /
// 20 = 5, 95 / 20 = 4, 91 / 20 = 4.
TEST(UIItem, CountsUpInShrinkingSteps) {
    test::UiWorld w;
    UIItem* item = MakeItem(w.world);
    item->loadData(EnumMaterial::Coin, 100, "");
    std::vector<std::string> shown;
    // loadData has left "100" on the label, so the routine must write its start value at once, or
    // the loop would end before its first pass.
    item->StartRoutine(item->animUpdateNumber(0));
    for (int i = 0; i < 200 && item->propNumber->GetText() != "100"; ++i) {
        // A number held for several frames is recorded once.
        if (shown.empty() || shown.back() != item->propNumber->GetText()) shown.push_back(item->propNumber->GetText());
        w.Frame();
    }
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "5");
    EXPECT_EQ(shown[2], "9");
    EXPECT_EQ(shown[3], "13");
    EXPECT_EQ(item->propNumber->GetText(), "100");
}
