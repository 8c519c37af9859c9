/*
 * Checks the hero as a whole in a small world: sailing, farming, shooting, desert heat, boats, sea
 * regions, death and rebirth, and the bars above it. Tests place nodes, monsters, land or trigger
 * pieces near the body and run frames of 0.02 s, so times are counted in frames, 50 to a second.
 * What comes within reach is collected by the hero's targetter, and the hero's status and state
 * follow from it. The status can change a frame or more before the state does, and events need
 * frames to arrive, which is why short runs of frames stand between an action and its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroWorld.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/avatar/EntityBullet.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/UIItem.h"
#include "game/avatar/LostBar.h"
#include "game/shell/GameEvents.h"
#include "game/world/FightBarItem.h"
#include "game/world/FollowBarItem.h"
#include "game/world/HPBarItem.h"
#include "game/world/MapHexDataComponent.h"
#include "game/world/Area.h"
#include "game/world/Trigger.h"

namespace Marova {
namespace {

using engine::Vector3;

struct PlayerTest : ::testing::Test {
    test::HeroWorld w;
    Player* hero() { return w.hero; }
    // Read anew at each call, so the tests do not hold a pointer of their own to the targetter.
    Targetter* reach() { return w.hero->targetter.Get(); }
};

TEST_F(PlayerTest, ShownWithItsPartsAndTheRanksFightValues) {
    Player& p = *hero();
    EXPECT_STREQ(p.StateName(), "PlayerIdleState");
    // Later tests build on these values: 100 health for the fifths that heat and recovery use,
    // defence 2 for bullets, range 12 for a monster at 6 and an interval of 1 s for the shots.
    EXPECT_EQ(p.Hp, 100);
    EXPECT_EQ(p.Defend, 2);
    EXPECT_EQ(p.attackRange, 12);
    EXPECT_EQ(p.AttackInterval, 1);
    ASSERT_TRUE(p.targetter && p.boatObject && p.desertPar && p.animatorPuppet && p.movingSphere && p.m_arrow);
    // The reach carries the hero's own id; a bullet whose trigger has the same owner id must do no
    // damage.
    EXPECT_EQ(reach()->ownerEntiyId, 999);
    ASSERT_TRUE(p.currentShip);
    EXPECT_EQ(p.currentShip->GetTransform()->Parent(), p.shipPoint.Get());
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// Sailing with the hero on it: the hero entity follows the body and turns with it.
TEST_F(PlayerTest, TheHeroFollowsItsBodyAcrossTheSphere) {
    const Vector3 start = w.BodyPosition();
    engine::InputSystem::Current()->SetActionOverride("Move", {0, 1});
    float maxOff = 0;
    // 250 frames of 0.02 s are 5 s. The distance checked below is a straight line through the
    // sphere, shorter than the path sailed, so 70 percent of 5 s at full speed is asked for.
    for (int i = 0; i < 250; ++i) {
        w.Frame();
        maxOff = std::max(maxOff, std::abs(glm::length(w.BodyPosition()) - glm::length(start)));
    }
    const float maxSpeed = hero()->movingSphere->maxSpeed;
    EXPECT_LT(maxOff, 0.5f);
    EXPECT_GT(glm::distance(w.BodyPosition(), start), 0.7f * 5 * maxSpeed) << "about maxSpeed for 5 s";
    EXPECT_LT(glm::distance(hero()->GetTransform()->Position(), w.BodyPosition()), 0.5f);
    const Vector3 v = hero()->movingSphere->Body()->Velocity();
    // 0.9 allows about 26 degrees between the hero's facing and its course.
    EXPECT_GT(glm::dot(hero()->GetTransform()->Forward(), glm::normalize(v)), 0.9f) << "faces where it sails";
    engine::InputSystem::Current()->SetActionOverride("Move", {0, 0});
    w.Frames(10);
    EXPECT_LT(glm::length(hero()->movingSphere->Body()->Velocity()), 0.5f);
}

TEST_F(PlayerTest, ANodeInReachStartsFarmingAndEachHitOfTheClipGathers) {
    test::StandInNode* node = w.ShowNode("Coral_9_0", 3);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return hero()->playerStatus == PlayerStatus::Farming; }, 10));
    EXPECT_STREQ(hero()->StateName(), "PlayerFarmState");
    EXPECT_EQ(reach()->GetAllTargets().size(), 1u);
    EXPECT_EQ(hero()->currentFarmotion, EnumFarmEquip::Harmmer);

    // The hammer clip raises "farm" once a second; each hit takes the hammer's 3 from the node.
    std::vector<const MatTargetList*> lists;
    auto sub = GameEntry::Event->Subscribe(GatherMatEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        lists.push_back(static_cast<const GatherMatEventArgs&>(e).gatherInfo->matList.get());
    });
    // 110 frames are 2.2 s, enough for two hits at one a second but not for a third. Two hits of 3
    // put 6 into the bag and leave 14 in the node, which therefore began with 20.
    w.Frames(110);
    // The handler holds a reference to the local list, so it is removed before the test goes on.
    GameEntry::Event->Unsubscribe(sub);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], reach()->m_TargetsInRange.get()) << "the live list, not a copy";
    EXPECT_EQ(node->buildEntityInfo()->stock, 14);
    EXPECT_EQ(w.bag->getMaterialItemNumber(EnumMaterial::Coral), 6);
}

TEST_F(PlayerTest, TheReachKeepsNodesInEntryOrderAndRegionsWithRepeats) {
    test::StandInNode* first = w.ShowNode("Coral_9_2", 4);
    // The first node must have entered before the second one exists, or the entry order would not
    // be settled.
    w.Frames(2);
    test::StandInNode* second = w.ShowNode("Coral_9_3", -4);
    // An empty node does not come into reach.
    test::StandInNode* empty = w.ShowNode("Coral_9_4", -9);
    ASSERT_TRUE(first && second && empty);
    // The node is emptied while still out of reach and only then moved in. The other way round it
    // would enter with stock left and be listed.
    w.builds->gatherBuild("Coral_9_4", 100);
    empty->GetTransform()->SetPosition(w.Beside(3));
    w.Frames(2);
    ASSERT_EQ(reach()->GetAllTargets().size(), 2u);
    EXPECT_EQ(reach()->GetAllTargets()[0].Get(), first);
    EXPECT_EQ(reach()->GetAllTargets()[1].Get(), second);
    EXPECT_EQ(reach()->FirstTarget(), first) << "the hero works on the first entered";
    first->GetTransform()->SetPosition(w.Beside(30));
    w.Frames(2);
    // When the first node leaves, the next in entry order takes its place as the one to work on.
    EXPECT_EQ(reach()->FirstTarget(), second);

    // Two trigger pieces of one region: leaving one keeps the region.
    std::vector<engine::GameObject*> pieces;
    for (float at : {1.f, -1.f}) {
        engine::GameObject* go = w.game.World().CreateGameObject("DeepSea");
        go->SetLayer(12);
        go->AddComponent<Area>()->cityID = EnumCity::DeepSea;
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        go->GetTransform()->SetPosition(w.Beside(at));
        pieces.push_back(go);
    }
    w.Frames(2);
    // The list holds one entry for each trigger piece, not for each region, so the same region
    // stands in it twice.
    EXPECT_EQ(reach()->GetAllAreas(), (std::vector<EnumCity>{EnumCity::DeepSea, EnumCity::DeepSea}));
    // The negated position lies on the opposite side of the sphere, as far from the reach as the
    // surface allows. One entry goes and the other keeps the region present.
    pieces[0]->GetTransform()->SetPosition(-w.BodyPosition());
    w.Frames(2);
    EXPECT_EQ(reach()->GetAllAreas(), std::vector<EnumCity>{EnumCity::DeepSea});
}

TEST_F(PlayerTest, BulletsTakeAtLeastOneAndHealingIsNotCapped) {
    // A shot entering the reach: the hero takes its damage less the rank's defence (2), at least 1.
    struct Case {
        int owner;
        float damage, hpAfter;
    } cases[] = {{500, 1, 99}, {500, 2, 99}, {500, 10, 92}, {999, 50, 100}};
    // Damage 1 gives 1 - 2 = -1 and damage 2 gives 0, both raised to 1, so 99 is left; damage 10
    // gives 8 and leaves 92. The shot with owner 999 is the hero's own and takes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " from " << c.owner);
        hero()->Hp = 100;
        engine::GameObject* shot = w.game.World().CreateGameObject("shot");
        auto* bullet = shot->AddComponent<EntityBullet>();
        auto data = std::make_shared<BulletEntityData>(-1, 700);
        data->bulletInfo.damage = c.damage;
        bullet->m_EntityData = data;
        // The trigger with the owner id is a child, while the damage sits on the bullet of its
        // parent, so a hit has to be traced from one to the other.
        engine::GameObject* hit = w.game.World().CreateGameObject("hit", shot->GetTransform());
        hit->SetLayer(11);
        hit->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        hit->AddComponent<Trigger>()->ownerEntiyId = c.owner;
        shot->GetTransform()->SetPosition(w.Beside(2));
        w.Frames(2);
        EXPECT_EQ(hero()->Hp, c.hpAfter);
        // The old shot must be gone before the next case puts another one at the same place.
        w.game.World().Destroy(shot);
        w.Frame();
    }
    // A melee hit is not softened.
    hero()->Hp = 100;
    // The full 10 comes off, without the defence of 2 that a bullet would lose.
    hero()->DecreaseHP(10);
    EXPECT_EQ(hero()->Hp, 90);
    // 99 of 100: four quiet seconds later a fifth of the maximum comes back, past the maximum.
    hero()->Hp = 99;
    hero()->m_recoverTS = 0;
    // 195 frames are 3.9 s, just short of the four quiet seconds; the next 10 bring it to 4.1 s
    // and add 100 / 5 = 20, so 99 becomes 119. The last 100 frames add nothing, as health is then
    // no longer below the maximum.
    w.Frames(195);
    EXPECT_EQ(hero()->Hp, 99);
    w.Frames(10);
    EXPECT_EQ(hero()->Hp, 119);
    w.Frames(100);
    EXPECT_EQ(hero()->Hp, 119);
}

TEST_F(PlayerTest, FirstShotOnTheFirstFightFrameThenEveryInterval) {
    std::vector<int> shots;
    // Declared outside the loop and captured by reference, so the handler can stamp each shot with
    // the frame in which its event arrives.
    int frame = 0;
    auto sub = GameEntry::Event->Subscribe(ShowEntityInLevelEventArgs::EventId(),
                                           [&](void*, const framework::GameEventArgs& e) {
                                               auto& show = static_cast<const ShowEntityInLevelEventArgs&>(e);
                                               // The event is raised for other entities too, so
                                               // only bullets are counted.
                                               if (show.entityType == "EntityBullet") shots.push_back(frame);
                                           });
    test::StandInMonster* monster = w.ShowMonster(6);
    ASSERT_NE(monster, nullptr);
    int fightFrame = -1;
    // 160 frames are 3.2 s, which leaves room for the first shot and at least two more at one a
    // second.
    for (frame = 0; frame < 160; ++frame) {
        w.Frame();
        // Keeps the first fighting frame only; -1 means that no fight has begun yet.
        if (fightFrame < 0 && hero()->playerStatus == PlayerStatus::Fighting) fightFrame = frame;
    }
    GameEntry::Event->Unsubscribe(sub);
    ASSERT_GE(fightFrame, 0);
    ASSERT_GE(shots.size(), 3u);
    // Fired on the first fight frame; the clip's "fight" and the bus bring it within two frames.
    EXPECT_LE(shots[0] - fightFrame, 2);
    for (size_t i = 1; i < shots.size(); ++i) {
        const int gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, 50) << "one second of 0.02 s frames";
        EXPECT_LE(gap, 52);
    }
    EXPECT_EQ(hero()->monsterPos, monster->puppet->Position());
    // Only the status is changed and the monster stays where it is, so the hero must let go of it
    // because it is dead, not because it left.
    monster->m_status = MonsterStatus::Dead;
    w.Frames(2);
    EXPECT_STREQ(hero()->StateName(), "PlayerIdleState");
    EXPECT_FALSE(hero()->monster);
}

TEST_F(PlayerTest, LandUnderTheHeroMeansDesertUnlessItIsFarming) {
    struct Case {
        bool farming;
        const char* state;
    } cases[] = {{false, "PlayerWalkDecertState"}, {true, "PlayerFarmState"}};
    for (const Case& c : cases) {
        // Each case gets its own world, so the land and the state of one case cannot reach the
        // next.
        test::HeroWorld world;
        SCOPED_TRACE(c.state);
        if (c.farming) {
            world.ShowNode("Coral_9_1", 3);
            ASSERT_TRUE(world.RunUntil([&] { return world.hero->playerStatus == PlayerStatus::Farming; }, 10));
        } else {
            // With a monster in range the hero has a fight at hand, and the land must still win
            // over it; in the other case farming wins over the land.
            ASSERT_NE(world.ShowMonster(6), nullptr);
        }
        world.LandUnderHero();
        world.Frames(3);
        EXPECT_STREQ(world.hero->StateName(), c.state);
        if (!c.farming) {
            EXPECT_FALSE(world.hero->boatObject->ActiveSelf());
            EXPECT_TRUE(world.hero->desertPar->ActiveSelf());
            EXPECT_EQ(world.hero->movingSphere->speedRatio, 0.5f);
            // From the third second on the heat takes a fifth of the maximum every second.
            world.Frames(160);
            EXPECT_EQ(world.hero->Hp, 80);
        }
    }
}

TEST_F(PlayerTest, TheBoatIsReloadedOnlyWhenTheRanksModelChanges) {
    // A Ref turns false once its object is destroyed, which is how the end of the test sees that
    // the old boat was removed and not just hidden.
    engine::Ref<engine::GameObject> first = hero()->currentShip;
    ASSERT_TRUE(first);
    auto rankUp = [&](int id) {
        // The rank is stored before the event is fired, so the hero finds the new rank when the
        // event reaches it.
        w.rank->updateHero(*PlayerHero::getHeroById(id));
        GameEntry::Event->Fire(nullptr, PlayerActionEventArgs::Create(EnumActionType::UpHero));
        w.Frames(3);
    };
    rankUp(2);  // same boat
    EXPECT_EQ(hero()->currentShip, first);
    rankUp(3);
    ASSERT_TRUE(hero()->currentShip);
    EXPECT_EQ(hero()->currentShip->Name(), "BoatB");
    EXPECT_FALSE(first) << "the old boat is gone";
}

TEST_F(PlayerTest, TheStormRegionSwitchesTheCamerasStormChild) {
    // The storm effect is taken as the camera's first child, so the order of the camera's children
    // matters here.
    engine::GameObject* storm = w.camera->GetTransform()->GetChild(0)->GetGameObject();
    auto region = [&](EnumCity city) {
        engine::GameObject* go = w.game.World().CreateGameObject(std::string(EnumName(city)));
        go->SetLayer(12);
        go->AddComponent<Area>()->cityID = city;
        go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        go->GetTransform()->SetPosition(w.Beside(1));
        return go;
    };
    engine::GameObject* deep = region(EnumCity::DeepSea);
    engine::GameObject* stormSea = region(EnumCity::StormSea);
    w.Frames(2);
    EXPECT_EQ(reach()->GetAllAreas().size(), 2u);
    // Both regions overlap the hero, and the storm shows although another sea is listed as well.
    // Once the storm piece leaves, the remaining region alone must switch it off.
    EXPECT_TRUE(storm->ActiveSelf());
    stormSea->GetTransform()->SetPosition(-w.BodyPosition());
    w.Frames(2);
    EXPECT_EQ(reach()->GetAllAreas(), std::vector<EnumCity>{EnumCity::DeepSea});
    EXPECT_FALSE(storm->ActiveSelf());
    (void)deep;
}

TEST_F(PlayerTest, RebirthWaitsASecondAfterTheDeathAnimationAndUsesTheFixedPose) {
    const Vector3 fixed = w.BodyPosition();  // the scene's pose is the rebirth pose
    // Moved 20 away first, so that ending at the fixed pose can only come from the rebirth.
    w.body->GetTransform()->SetPosition(w.Beside(20));
    w.Frames(3);
    engine::GameObject* land = w.LandUnderHero();
    ASSERT_TRUE(w.RunUntil([&] { return hero()->playerStatus == PlayerStatus::WalkDecert; }, 5));
    hero()->DecreaseHP(1000);
    // The hero dies in the desert state, but the land is removed before the rebirth; otherwise it
    // could send the hero back into that state and hide the idle state expected below.
    w.game.World().Destroy(land);
    ASSERT_TRUE(w.RunUntil([&] { return hero()->playerStatus == PlayerStatus::Reborn; }, 100))
        << "the death clip ends with \"dead\"";
    EXPECT_STREQ(hero()->StateName(), "PlayerDeadState");
    EXPECT_FALSE(hero()->movingSphere->moveable());
    int waited = 0;
    // The bound of 100 frames keeps a rebirth that never comes from hanging the test. One second
    // is 50 frames, and 49 to 52 allows for the frames in which the status is set and seen.
    while (hero()->playerStatus != PlayerStatus::Idle && waited < 100) {
        w.Frame();
        ++waited;
    }
    EXPECT_GE(waited, 49);
    EXPECT_LE(waited, 52);
    // The status turns idle first; the state, and with it the right to move, follows one frame
    // later.
    w.Frame();
    EXPECT_STREQ(hero()->StateName(), "PlayerIdleState");
    EXPECT_TRUE(hero()->movingSphere->moveable());
    EXPECT_EQ(hero()->Hp, hero()->maxHp);
    EXPECT_LT(glm::distance(w.BodyPosition(), fixed), 0.1f);
}

TEST_F(PlayerTest, RebirthUsesTheStoredPortOfTheCurrentSea) {
    auto* map = w.game.Add<MapHexDataComponent>();
    TransformState port;
    port.Position = w.Beside(15);
    // Turns the y axis onto the direction away from the centre, so the stored pose stands upright
    // on the sphere at that place.
    port.Rotation = engine::math::FromToRotation(Vector3(0, 1, 0), glm::normalize(port.Position));
    map->SetCityPort(EnumCity::ShallowSea, port);
    // No frame runs before the check, so Reset itself must move the body to the port.
    hero()->Reset();
    EXPECT_LT(glm::distance(w.BodyPosition(), port.Position), 1e-3f);
    EXPECT_EQ(hero()->playerStatus, PlayerStatus::Idle);
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// The hero's bars on the launcher's bar canvas.
struct PlayerBarsTest : ::testing::Test {
    test::HeroWorld w{true};
    // Returns a reference here, while the accessor of the same name in PlayerTest returns a
    // pointer.
    Player& hero() { return *w.hero; }
};

// A hit shows the hero's side colour at the ratio after the hit and the loss as a whole number.
TEST_F(PlayerBarsTest, AHitShowsTheHerosBarAndANegativeNumber) {
    hero().DecreaseHP(30.7f);
    ASSERT_EQ(w.hpBars->barItems.size(), 1u);
    auto* bar = dynamic_cast<HPBarItem*>(w.hpBars->barItems[0].Get());
    ASSERT_TRUE(bar && bar->m_HPBar);
    EXPECT_EQ(bar->m_HPBar->color, HPBarItem::campColor[0]);
    // 100 - 30.7 leaves 69.3, a ratio of 0.693. The number below drops the fraction and does not
    // round it: 30.7 shows as -30, not -31.
    EXPECT_NEAR(bar->m_HPBar->FillAmount(), 0.693f, 1e-4f);
    EXPECT_EQ(bar->Owner()->Id, hero().Id());
    EXPECT_EQ(bar->Owner()->Follow.Get(), hero().GetTransform());
    EXPECT_EQ(bar->Owner()->Offset, Vector3(0, 10, 0));
    ASSERT_EQ(w.numbers->barItems.size(), 1u);
    // The list holds items of a base type; a wrong type gives null here, and the next assert
    // catches it.
    auto* number = dynamic_cast<FightBarItem*>(w.numbers->barItems[0].Get());
    ASSERT_TRUE(number && number->numberDecTxt);
    EXPECT_TRUE(number->numberDecTxt->GetGameObject()->ActiveSelf());
    EXPECT_EQ(number->numberDecTxt->GetText(), "-30");
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

// The desert's bar and heat bubble come from the custom bars; both start hidden.
TEST_F(PlayerBarsTest, TheLostBarAndTheHeatBubbleShowAndHide) {
    LostBar* bar = hero().lostBar.Get();
    ASSERT_TRUE(bar && bar->m_HPBar);
    // The bar lives under the custom bars' root and not under the hero, so it has to be shown and
    // hidden by itself.
    EXPECT_EQ(bar->GetTransform()->Parent(), w.custom->instanceRoot.Get());
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    hero().ShowLostBar(0.4f);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Fill(), 0.4f);
    hero().HideLostBar();
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    // Hiding also empties the bar, so an old ratio does not show when it next appears.
    EXPECT_FLOAT_EQ(bar->Fill(), 0);

    engine::Transform* bubble = hero().m_dialog.Get();
    ASSERT_NE(bubble, nullptr);
    auto* follow = bubble->GetGameObject()->GetComponent<FollowBarItem>();
    ASSERT_TRUE(follow && follow->Owner());
    EXPECT_EQ(follow->Owner()->TypeId, Player::HeatBubbleType);
    EXPECT_EQ(follow->Owner()->Follow.Get(), hero().GetTransform());
    // Twice the health bar's offset of 10, so the bubble hangs above that bar.
    EXPECT_EQ(follow->Owner()->Offset, Vector3(0, 20, 0));
    EXPECT_NE(bubble->GetGameObject()->GetComponent<UIItem>(), nullptr);
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    hero().ShowHot();
    EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
    hero().HideHot();
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_EQ(w.game.TakeErrors(), 0);
}

}  // namespace
}  // namespace Marova
