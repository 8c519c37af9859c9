/*
 * Exercises the bars and signs that float on the game canvas. Each test adds one bar component to
 * the canvas, has it show an item for a follower or a building, runs frames or fires events, and
 * then reads the item's state. The components keep their live items in barItems, which is where
 * the tests see an item appear, return or stay. Gain and damage labels also depend on the bar
 * controller in the canvas, which must have started before they show anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <string>

#include "../common/WorldProbe.h"
#include "BarWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actions/PlayerActionComponent.h"
#include "game/actions/UIItem.h"
#include "engine/ui/Image.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/world/City.h"
#include "game/world/CustomBarCompent.h"
#include "game/world/FightBarComponent.h"
#include "game/world/FightBarItem.h"
#include "game/world/FollowBarItem.h"
#include "game/world/CitySignComponent.h"
#include "game/world/CitySignItem.h"
#include "game/world/DockSignComponent.h"
#include "game/world/DockSignItem.h"
#include "game/world/EntityExtension.h"
#include "game/world/GameBarControllerComponent.h"
#include "game/world/GatherBarComponent.h"
#include "game/world/GatherBarItem.h"
#include "game/world/HPBarComponent.h"
#include "game/world/HPBarItem.h"

namespace Marova {
namespace {

// Undoing a scale of zero means dividing by zero, which shows up as infinity or NaN in a position,
// so a plain comparison isn't enough.
bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Members are built in the order they are declared: the canvas is loaded into the game's world, so
// game has to stand first.
struct WorldBarsTest : ::testing::Test {
    test::GameFixture game;
    engine::GameObject* canvas = test::LoadBarCanvas(game.World());

    // Each call makes a new serial id, so two bars asked for one after the other never share an
    // owner. The follower has just a position and no object to follow.
    std::shared_ptr<EntityDataFollower> Follower(engine::Vector3 at) {
        auto f = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), 999);
        f->Position = at;
        return f;
    }
    // A city, shop or dock entity with the given build id; its logic shows its sign.
    City* ShowBuilding(int typeId, int buildId) {
        // The build id must be set before ShowEntity, because the logic picks its sign by it.
        // Docks come through here too and have the same logic class, so the cast to City holds for
        // them.
        engine::GameObject* marker = game.World().CreateGameObject("marker");
        auto data = std::make_shared<CityEntityData>(EntityExtension::GenerateSerialId(), typeId, marker);
        data->m_buildId = buildId;
        data->Position = {0, 73, 0};
        EntityExtension::ShowEntity<City>(data);
        game.Frames(2);
        framework::Entity* e = EntityExtension::GetGameEntity(data->Id);
        return e ? static_cast<City*>(e->Logic()) : nullptr;
    }
};

TEST_F(WorldBarsTest, GainLabelsWaitForTheGameToStart) {
    auto* gather = test::AddBar<GatherBarComponent>(game, canvas, "GatherBar", "GatherBarItem");
    GameBarControllerComponent* controller = GameEntry::GameBar;  // the one inside the canvas
    ASSERT_NE(controller, nullptr);
    int guides = 0;
    // Counted so that a start which announces itself twice fails as well.
    GameEntry::Event->Subscribe(StartGuideEventArgs::EventId(), [&](void*, const framework::GameEventArgs&) { ++guides; });
    game.Frame();
    controller->hideBar();
    // Before the start a refused label is null and leaves nothing in barItems either.
    EXPECT_EQ(gather->ShowBar(Follower({0, 80, 0}), EnumMaterial::Coral, 5), nullptr);
    EXPECT_TRUE(gather->barItems.empty());
    controller->showBar();
    // The start comes about a second after showBar(). At 60 frames a second 30 frames are 0.5 s,
    // so labels are still refused; 32 more make 62, just past it.
    game.Frames(30);  // half a second: not yet
    EXPECT_EQ(gather->ShowBar(Follower({0, 80, 0}), EnumMaterial::Coral, 5), nullptr);
    game.Frames(32);
    EXPECT_TRUE(controller->isStart());
    EXPECT_EQ(controller->GetTransform()->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(guides, 1);
    GatherBarItem* label = gather->ShowBar(Follower({0, 80, 0}), EnumMaterial::Coral, 5);
    ASSERT_NE(label, nullptr);
    // Hidden and shown again, the canvas is where it was (nothing collapsed while scaled to zero).
    const engine::Vector3 at = label->GetTransform()->Position();
    EXPECT_TRUE(Finite(at));
    EXPECT_TRUE(Finite(canvas->GetTransform()->Position()));
    // The tiles' panels alone go away while fishing.
    controller->hideHexBar();
    // Only the panels' parent shrinks to 0; the controller keeps its scale of 1, so other labels
    // stay visible.
    EXPECT_EQ(controller->HexBarParent->LocalScale(), engine::Vector3(0));
    EXPECT_EQ(controller->GetTransform()->LocalScale(), engine::Vector3(1));
    controller->showHexBar();
    EXPECT_EQ(controller->HexBarParent->LocalScale(), engine::Vector3(1));
    EXPECT_FALSE(label->keepFollow());
    ASSERT_NE(label->item, nullptr);
    EXPECT_EQ(label->item->materialId, EnumMaterial::Coral);
    EXPECT_EQ(label->item->numberPre, "+");
    // Gathering shows its gains through the same bars.
    ASSERT_TRUE(PlayerActionComponent::showGainBar);
    PlayerActionComponent::showGainBar(Follower({0, 80, 0}), EnumMaterial::Wood, 2);
    EXPECT_EQ(gather->barItems.size(), 2u);
    EXPECT_EQ(game.TakeErrors(), 0);
}

// 0.3 s to the new fill, 0.4 s kept, 0.3 s fading: the item goes back after a second and the
// next bar takes it again.
TEST_F(WorldBarsTest, HitPointBarFadesAfterASecondAndItsItemIsReused) {
    auto* bars = test::AddBar<HPBarComponent>(game, canvas, "HPBar", "HPBarItem");
    game.Frame();
    // The bar runs from the first fraction to the second, here from full to half, and the last
    // argument picks the entry of campColor.
    HPBarItem* item = bars->ShowHPBar(Follower({0, 80, 0}), 1, 0.5f, 1);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->m_HPBar, nullptr);
    EXPECT_EQ(item->m_HPBar->color, HPBarItem::campColor[1]);
    int frames = 0;
    // Ends when the item has left barItems; the limit of 200 frames, 2 s, keeps a bar that never
    // goes away from hanging the test.
    while (!bars->barItems.empty() && frames < 200) {
        game.Frame(0.01f);
        ++frames;
        // 35 frames are 0.35 s: the fill has reached its end at 0.3 s and the item isn't fading
        // yet.
        if (frames == 35) {
            EXPECT_FLOAT_EQ(item->m_HPBar->FillAmount(), 0.5f);
        }
    }
    // 0.3 + 0.4 + 0.3 s make 100 frames of 0.01 s. The few frames around it allow for rounding and
    // for phases that end between two frames.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 103);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(item->m_HPBar->FillAmount(), 1);  // reset for the next one
    HPBarItem* next = bars->ShowHPBar(Follower({0, 80, 0}), 0.8f, 0.6f, 0);
    EXPECT_EQ(next, item);
    EXPECT_NEAR(item->m_HPBar->FillAmount(), 0.8f, 0.01f);  // from 0.8, on its way to 0.6
    // The item had faded out before it went back, so its alpha must be restored along with the
    // fill.
    EXPECT_FLOAT_EQ(item->Alpha(), 1);
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(WorldBarsTest, DamageNumbersShowTheirSignAndAlwaysDriftUp) {
    auto* fight = test::AddBar<FightBarComponent>(game, canvas, "FightBar", "FightBarItem");
    game.Frame();
    // Starts the game directly instead of waiting out the second that follows showBar(); without
    // it no label would be given out.
    GameEntry::GameBar->startGuide();
    struct Case {
        int number;
        bool dec, add;
        const char* text;
    };
    // The sign of the number chooses which of the two texts is active, and a gain gets its plus
    // written out.
    for (Case c : {Case{-12, true, false, "-12"}, Case{7, false, true, "+7"}}) {
        FightBarItem* item = fight->ShowBar(Follower({0, 80, 0}), c.number, true);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->keepFollow()) << c.number;
        EXPECT_EQ(item->numberDecTxt->GetGameObject()->ActiveSelf(), c.dec) << c.number;
        EXPECT_EQ(item->numberAddTxt->GetGameObject()->ActiveSelf(), c.add) << c.number;
        EXPECT_EQ((c.dec ? item->numberDecTxt : item->numberAddTxt)->GetText(), c.text);
        const float y = item->GetTransform()->LocalPosition().y;
        game.Frames(30, 0.01f);
        // More than 50 units in 0.3 s, for losses and gains alike. The height is taken after the
        // item is shown, so only its own drift counts.
        EXPECT_GT(item->GetTransform()->LocalPosition().y, y + 50) << c.number;
    }
}

// Custom items are plain copies; with an owner they follow it every frame.
TEST_F(WorldBarsTest, CustomItemsAreCopiesThatFollowTheirOwner) {
    auto* custom = game.Add<CustomBarCompent>();
    custom->instanceRoot = canvas->GetTransform()->Find("GameBar/CustomBar");
    // With a single template, index 0 is the only valid one; asking for 1 below has to give null
    // and not read past the list.
    custom->templates = {canvas->GetTransform()->Find("GameBar/Templates/LostBar")->GetGameObject()};
    game.Frame();
    EXPECT_EQ(custom->showBar(1, nullptr), nullptr);
    engine::Transform* plain = custom->showBar(0, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parent(), custom->instanceRoot.Get());
    // The follow component is added only when an owner is given.
    EXPECT_EQ(plain->GetGameObject()->GetComponent<FollowBarItem>(), nullptr);
    auto owner = Follower({0, 0, 0});
    owner->screenPosition = {300, 200, 0};
    engine::Transform* following = custom->showBar(0, owner);
    ASSERT_NE(following, nullptr);
    auto* item = following->GetGameObject()->GetComponent<FollowBarItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->screenCheck());
    owner->screenPosition = {500, 400, 0};
    // The owner's screen position changed after the item was shown, so one frame must be enough to
    // carry it over.
    game.Frame();
    engine::Vector2 local;
    auto* rect = custom->m_CachedCanvas->GetComponent<engine::RectTransform>();
    // Works out the expected place on its own, by turning the screen point into the canvas's local
    // space. The comparison below uses x and y and drops z.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {500, 400}, nullptr, local));
    EXPECT_EQ(engine::Vector2(following->LocalPosition()), local);
}

TEST_F(WorldBarsTest, LeavingACityClosesOnlyItsExchangePanel) {
    test::AddEntityRows(game, {{124, "City"}});
    auto* signs = test::AddBar<CitySignComponent>(game, canvas, "CitySign", "CitySignItem");
    game.Frame();
    City* city = ShowBuilding(124, 101);
    ASSERT_TRUE(city);
    ASSERT_EQ(signs->barItems.size(), 1u);
    auto* sign = dynamic_cast<CitySignItem*>(signs->barItems[0].Get());
    ASSERT_TRUE(sign && sign->cityExchange);
    EXPECT_EQ(sign->m_cityID, 101);
    EXPECT_FALSE(sign->ExchangeOpen());
    // Fire only queues the event, so each one needs a frame before its effect can be read.
    GameEntry::Event->Fire(city, UserArriveBuildEventArgs::Create(city->Id(), EnumEntity::City, 101));
    game.Frame();
    EXPECT_TRUE(sign->ExchangeOpen());
    GameEntry::Event->Fire(city, UserLeaveBuildEventArgs::Create(city->Id(), EnumEntity::City, 101));
    game.Frame();
    EXPECT_FALSE(sign->ExchangeOpen());
    // Leaving closes the panel inside the sign, but the sign stays active, listed and tied to the
    // city.
    EXPECT_TRUE(sign->GetGameObject()->ActiveSelf());
    EXPECT_EQ(signs->barItems.size(), 1u);
    EXPECT_EQ(sign->Owner()->Follow.Get(), city->GetTransform());
    EXPECT_EQ(game.TakeErrors(), 0);
}

TEST_F(WorldBarsTest, DockSignsFloatByTheirEquipment) {
    test::AddEntityRows(game, {{128, "Dock"}});
    // The last column decides the equipment: 0 gives the hammer, 1 the fishing rod, and 3 none.
    game.AddRows("Dock", "\t101\tFarm dock\tFarmDock1\t0\n\t102\tFish dock\tFishDock1\t1\n\t104\tHero dock\tHeroDock1\t3\n");
    auto* signs = test::AddBar<DockSignComponent>(game, canvas, "DockSign", "DockSignItem");
    // AddBar was given the common template only; the hero dock's sign has one of its own that must
    // be set before dock 104 is shown.
    signs->dockSignHeroItem = canvas->GetTransform()->Find("GameBar/Templates/DockSignHeroItem")->GetGameObject();
    game.Frame();
    struct Case {
        int buildId;
        EnumFarmEquip type;
        float up;
    };
    // Only the fishing dock's sign floats at 10, the other two at 8. Starting with it shows that
    // its height doesn't carry over to the next sign.
    for (Case c : {Case{102, EnumFarmEquip::Fishingrod, 10}, Case{101, EnumFarmEquip::Harmmer, 8},
                   Case{104, EnumFarmEquip::None, 8}}) {
        City* dock = ShowBuilding(128, c.buildId);
        ASSERT_TRUE(dock);
        // A new sign goes to the end of the list and earlier ones stay, so back() is the one for
        // this dock and three are left after the loop.
        auto* sign = dynamic_cast<DockSignItem*>(signs->barItems.back().Get());
        ASSERT_TRUE(sign);
        EXPECT_EQ(sign->m_cityId, c.buildId);
        EXPECT_EQ(sign->m_farmType, c.type);
        EXPECT_EQ(sign->Owner()->Offset, engine::Vector3(0, c.up, 0)) << c.buildId;
        EXPECT_TRUE(sign->sign->ActiveSelf());
        EXPECT_FALSE(sign->dockBtn->ActiveSelf());
        // At the dock the marker turns into the upgrade button; leaving turns it back.
        GameEntry::Event->Fire(dock, UserArriveBuildEventArgs::Create(dock->Id(), EnumEntity::Dock, c.buildId));
        game.Frame();
        EXPECT_TRUE(sign->dockBtn->ActiveSelf());
        GameEntry::Event->Fire(dock, UserLeaveBuildEventArgs::Create(dock->Id(), EnumEntity::Dock, c.buildId));
        game.Frame();
        EXPECT_FALSE(sign->dockBtn->ActiveSelf());
    }
    EXPECT_EQ(signs->barItems.size(), 3u);
    EXPECT_EQ(game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
