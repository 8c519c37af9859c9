#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../world/BarWorld.h"
#include "../world/PaidWorld.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/entity/EntityManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/uiform/UIFormLogic.h"
#include "game/actions/ADTypes.h"
#include "game/actions/LocalCommercialServices.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/actions/UIADMaterial.h"
#include "game/actions/UIItem.h"
#include "game/ui/UIExtension.h"
#include "game/world/EntityHexItem.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/GatherBarComponent.h"
#include "game/world/GatherBarItem.h"

namespace Marova {
namespace {

// Reads the file as bytes, since the sounds are binary and a text stream may change line ends on
// some platforms. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tiles that cost coral, the dispatcher with the local one-second video, the popup and video
// templates, the "AD" group, a main camera looking at the tiles and the world's gain labels.
struct UIADMaterialTest : ::testing::Test {
    // Holds the world behind the raw pointers below. It is declared first, so on teardown it
    // outlives the other members.
    test::PaidWorld w;
    std::shared_ptr<LocalRewardVideoService> video = std::make_shared<LocalRewardVideoService>();
    PlayerActionComponent* action = nullptr;
    GatherBarComponent* gains = nullptr;
    engine::Camera* cam = nullptr;
    // One entry per award event, filled by the subscription in the constructor. Each entry is a
    // copy of that event's items, so it stays readable after the event is gone.
    std::vector<std::vector<MaterialItem>> awards;

    // Templates and sounds are in place before the first form or tile can ask for them, and the
    // services are set before the dispatcher starts. The run at the end comes before any test
    // counts the bar's labels.
    UIADMaterialTest() {
        for (const char* asset : {"Assets/Main/UI/UIForms/UIADMaterial.json", "Assets/Main/UI/UIForms/UIRewardVideo.json"})
            w.game.WriteAsset(asset, test::SourceFile(std::string("content/static/") + asset));
        GameEntry::UI->AddUIGroup("AD", 2);
        // The buttons' click and the tiles' payment sounds, as built.
        GameEntry::Sound->AddSoundGroup("Sound", 4);
        for (const char* sound : {"BtnClick", "Unlocking"}) {
            const std::string path = std::string("Assets/Main/Sounds/Sound/") + sound + ".mp3";
            w.game.WriteAsset(path, ReadAll(std::filesystem::path(MAROVA_ASSET_DIR) / path));
        }
        video->SetVideoSeconds(1);
        SetGameCommercialServices({video, nullptr, nullptr});
        action = w.game.Add<PlayerActionComponent>();
        action->Start();
        engine::GameObject* eye = w.game.World().CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        // Tiles stand at x 0, z 0 and height 72.9, so from here they lie 20 units ahead along +z
        // and almost level with the camera.
        eye->GetTransform()->SetPosition({0, 73, -20});
        cam = eye->AddComponent<engine::Camera>();
        gains = test::AddBar<GatherBarComponent>(w.game, test::LoadBarCanvas(w.game.World()), "GatherBar",
                                                 "GatherBarItem");
        GameEntry::GameBar->showBar();
        GameEntry::Event->Subscribe(AwardAnimatorEventArgs::EventId(), [this](void*, const framework::GameEventArgs& e) {
            awards.push_back(*static_cast<const AwardAnimatorEventArgs&>(e).materialItems);
        });
        w.RunFor(1.1f);  // the bars start
    }
    // The services are global state. Without this reset the next test would start with this
    // fixture's video still installed.
    ~UIADMaterialTest() override { SetGameCommercialServices({}); }

    // A coral tile of `cost`; `rewards` stands for its row's video amounts (none: no video).
    EntityHexItem* Show(const std::string& guid, int cost, std::optional<std::vector<MaterialItem>> rewards) {
        // Shows the tile through the entity system and returns its logic, or null if the entity is
        // not there after two frames.
        auto data = std::make_shared<HexItemEntityData>(EntityExtension::GenerateSerialId(), 127);
        data->rawHexItemInfo.Guid = guid;
        data->rawHexItemInfo.MapId = 101;
        // Coral is the one condition; standing on the tile without enough of it is what brings the
        // offer.
        data->rawHexItemInfo.conditions = {{EnumMaterial::Coral, cost}};
        data->Position = {0, 72.9f, 0};
        EntityExtension::ShowEntity<EntityHexItem>(data);
        w.game.Frames(2);
        framework::Entity* e = EntityExtension::GetGameEntity(data->Id);
        auto* tile = e ? static_cast<EntityHexItem*>(e->Logic()) : nullptr;
        // Written straight into the logic after the show, so it must happen before the hero steps
        // on. An absent list means no video at all, an empty one a video without a fixed amount.
        if (tile) tile->m_adRewards = std::move(rewards);
        return tile;
    }
    // Null unless exactly one popup is open, so a missing popup and a doubled one both fail the
    // caller's check.
    UIADMaterial* Popup() const {
        std::vector<framework::UIForm*> forms;
        GameEntry::UI->GetUIForms("Assets/Main/UI/UIForms/UIADMaterial.json", forms);
        return forms.size() == 1 ? dynamic_cast<UIADMaterial*>(forms[0]->Logic()) : nullptr;
    }
    // Coral already paid onto the tile; the dictionary has no entry before a payment, which counts
    // as 0.
    int Paid(EntityHexItem* tile) const {
        const std::int32_t* v =
            tile->mapHexItem->progressDict.Find(MapHexDataComponent::GetHexMatKey(EnumMaterial::Coral));
        return v ? *v : 0;
    }
    // Compares x and y only and leaves out the z of the projected point. The small tolerance
    // absorbs float rounding.
    bool OnScreenAt(engine::Transform* t, engine::Vector3 world) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return glm::distance(engine::Vector2(t->Position()), engine::Vector2(s.x, s.y)) < 1e-3f;
    }
};

// The row's amount for the missing material, else 30 % of its cost; no list, no offer.
TEST_F(UIADMaterialTest, AMissingMaterialOpensOneOfferWithTheRowsAmountOrAThirdOfTheCost) {
    struct Case {
        int cost;
        std::optional<std::vector<MaterialItem>> rewards;
        int offered;  // 0: no offer
    };
    // First row: the list names Coral with 12, so 12 is offered and the Stone entry is passed
    // over. Second row: the list has no Coral, and 30 % of 35 is 10.5, offered as 10. Third row:
    // there is no list, hence no popup, although coral is missing just as in the first.
    const Case cases[] = {
        {30, std::vector<MaterialItem>{{EnumMaterial::Stone, 4}, {EnumMaterial::Coral, 12}}, 12},
        {35, std::vector<MaterialItem>{{EnumMaterial::Coin, 90}}, 10},
        {30, std::nullopt, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        // Each case gets its own guid, ShallowSea_1 to ShallowSea_3, so the tiles stay distinct.
        EntityHexItem* tile = Show("ShallowSea_" + std::to_string(++n), c.cost, c.rewards);
        ASSERT_TRUE(tile);
        tile->TriggerEnter(w.hero);
        w.RunFor(1);  // about seven empty payment steps
        if (c.offered == 0) {
            EXPECT_EQ(w.OpenForms("UIADMaterial"), 0);
            // -1 marks a tile without an open popup; while one is open, adformId equals the
            // popup's serial id.
            EXPECT_EQ(tile->adformId, -1);
            tile->TriggerExit(w.hero);
            continue;
        }
        ASSERT_EQ(w.OpenForms("UIADMaterial"), 1);
        UIADMaterial* popup = Popup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->GetUIForm()->SerialId(), tile->adformId);
        const ADMaterialParams& p = popup->Params();
        EXPECT_EQ(p.awardParams.item.id, EnumMaterial::Coral);
        EXPECT_EQ(p.awardParams.item.number, c.offered);
        EXPECT_EQ(p.awardParams.RewardVideoType, "ADHexUnlockNoEnough_Coral");
        EXPECT_FALSE(p.isScreenPos);
        EXPECT_EQ(popup->Item()->propNumber->GetText(), std::to_string(c.offered));
        // Over the tile's entry, also when the camera moves.
        EXPECT_TRUE(popup->PanelVisible());
        EXPECT_TRUE(OnScreenAt(popup->PanelTransform(), tile->adPos));
        // The sideways move shifts the projected point, so the panel must be placed anew in the
        // next frame to pass.
        cam->GetTransform()->SetPosition({6, 70, -25});
        w.game.Frame(0.02f);
        EXPECT_TRUE(OnScreenAt(popup->PanelTransform(), tile->adPos));
        cam->GetTransform()->SetPosition({0, 73, 30});  // past the point: nothing shown
        w.game.Frame(0.02f);
        EXPECT_FALSE(popup->PanelVisible());
        // Back in front of the tiles, because the next case needs its tile in view again.
        cam->GetTransform()->SetPosition({0, 73, -20});
        // Leaving the tile closes it at once.
        tile->TriggerExit(w.hero);
        EXPECT_EQ(w.OpenForms("UIADMaterial"), 0);
        EXPECT_EQ(tile->adformId, -1);
        w.game.Frame(0.02f);
    }
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

TEST_F(UIADMaterialTest, NoOfferWhileTheVideoCoolsDownThenItComes) {
    // Starts a 3 s cooldown under the key of the tile offers. The hero stays on the tile
    // throughout, so the popup has to come from a later payment step and not from a new entry.
    action->SetADCD(3, EnumADType::AD_Supply, EnumSupply::Hex);
    EXPECT_FALSE(action->IsMarovaADAready(EnumADType::AD_Supply, EnumSupply::Hex));
    EntityHexItem* tile = Show("ShallowSea_7", 30, std::vector<MaterialItem>{});
    ASSERT_TRUE(tile);
    tile->TriggerEnter(w.hero);
    // These 2 s lie inside the cooldown; the up to 3 s that follow reach past its end.
    w.RunFor(2);
    EXPECT_EQ(w.OpenForms("UIADMaterial"), 0);
    ASSERT_TRUE(w.RunUntil([&] { return w.OpenForms("UIADMaterial") == 1; }, 3));
    // The empty list names no amount for Coral, so 30 % of the cost of 30 applies: 9.
    EXPECT_EQ(Popup()->Params().awardParams.item.number, 9);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// The video plays to its end: the amount is granted (and paid on at once), the cooldown of the
// tile's row starts, the icon flies, a gain label floats in front where the popup was, and the
// popup goes; while the cooldown runs, no new offer comes although coral is missing again.
TEST_F(UIADMaterialTest, WatchingTheVideoGrantsTheAmountAndStartsTheCooldown) {
    EntityHexItem* tile = Show("ShallowSea_8", 40, std::vector<MaterialItem>{{EnumMaterial::Coral, 6}});
    ASSERT_TRUE(tile);
    // Becomes the length of the cooldown after the grant, which is why the time left is expected
    // between 19 and 20 s.
    tile->ad_cd = 20;
    tile->TriggerEnter(w.hero);
    ASSERT_TRUE(w.RunUntil([&] { return Popup() != nullptr; }, 1));
    UIADMaterial* popup = Popup();
    // Counted before the press, so the later check finds one label more, whatever was there
    // already.
    const size_t labelsBefore = gains->barItems.size();
    ASSERT_TRUE(popup->VideoButton());
    popup->VideoButton()->Press();
    // Half a second into the one-second video: it is on screen and nothing has been granted.
    w.RunFor(0.5f);
    EXPECT_EQ(w.OpenForms("UIRewardVideo"), 1);
    // Granted coral may already have moved from the bag onto the tile, so only the sum is fixed: 0
    // now and 6 after the video.
    EXPECT_EQ(Paid(tile) + w.bag->getMaterialItemNumber(EnumMaterial::Coral), 0);  // not yet
    ASSERT_TRUE(w.RunUntil([&] { return !awards.empty(); }, 1.5f));
    // Read as soon as the award has arrived, while the popup still exists; the gain label must sit
    // on exactly this point.
    const engine::Vector3 itemAt = popup->Item()->GetTransform()->Position();  // still fading out
    EXPECT_EQ(Paid(tile) + w.bag->getMaterialItemNumber(EnumMaterial::Coral), 6);
    ASSERT_EQ(awards.size(), 1u);
    ASSERT_EQ(awards[0].size(), 1u);
    EXPECT_EQ(awards[0][0].id, EnumMaterial::Coral);
    EXPECT_EQ(awards[0][0].number, 6);
    const float left = action->GetRemainCD(PlayerActionComponent::CombineADKey(EnumADType::AD_Supply, EnumSupply::Hex));
    EXPECT_GE(left, 19.f);
    EXPECT_LE(left, 20.f);
    ASSERT_EQ(gains->barItems.size(), labelsBefore + 1);
    auto* label = dynamic_cast<GatherBarItem*>(gains->barItems.back().Get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->item->materialId, EnumMaterial::Coral);
    // Only x and y of the icon's place carry over; z is set to 0.
    EXPECT_EQ(label->Owner()->screenPosition, engine::Vector3(itemAt.x, itemAt.y, 0));
    EXPECT_EQ(label->GetComponent<engine::Canvas>()->SortingOrder(), UIADMaterial::GainBarOrder);
    // Long enough for the popup to go and for more payment steps, yet well inside the 20 s
    // cooldown. All 6 end up on the tile, 34 of 40 are still missing, and no popup opens.
    w.RunFor(3);
    EXPECT_EQ(w.OpenForms("UIADMaterial"), 0);
    EXPECT_EQ(Paid(tile), 6);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// An opener's screen point and drawing order (the city's coin offer); the order does not stay with
// the pooled popup. With the debug switch the grant comes at once and calls the opener back.
TEST_F(UIADMaterialTest, AScreenPointOfferKeepsItsPlaceAndItsOrderOnlyWhileOpen) {
    int calls = 0;
    // Opens the popup for 50 Stone at the screen point (300, 200). The callback adds ok as 0 or 1,
    // so calls counts successful ends only.
    auto open = [&](int order) {
        auto id = UIExtension::OpenUIForm(
            GameEntry::UI, EnumUIForm::UIADMaterial,
            ADMaterialParams::getIns({300, 200, 0}, EnumMaterial::Stone, 50, [&](bool ok) { calls += ok; }, "CityRankUp",
                                     true, order));
        EXPECT_TRUE(id);
        w.game.Frames(2);
        return Popup();
    };
    UIADMaterial* popup = open(25000);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CachedCanvas()->SortingOrder(), 25000);
    EXPECT_EQ(engine::Vector2(popup->PanelTransform()->Position()), engine::Vector2(300, 200));
    // A panel tied to a world point would shift with this move; one tied to a screen point must
    // not react.
    cam->GetTransform()->SetPosition({0, 0, 0});
    w.game.Frame();
    EXPECT_EQ(engine::Vector2(popup->PanelTransform()->Position()), engine::Vector2(300, 200));
    // No frame runs between the press and the two checks after it, so grant and callback have to
    // happen inside Press.
    action->adAgents.DEBUGMODE = true;
    popup->VideoButton()->Press();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Stone), 50);
    w.RunFor(0.5f);
    EXPECT_EQ(w.OpenForms("UIADMaterial"), 0);
    // Opened again with order 0, the popup must have dropped the 25000 of its first use.
    popup = open(0);
    ASSERT_TRUE(popup);
    EXPECT_LT(popup->CachedCanvas()->SortingOrder(), 25000);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
