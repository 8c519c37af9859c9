/*
 * Tests how entity records become shown objects and how cities, ships and particles behave once
 * shown. Most tests fill in a record, pass it to EntityExtension::ShowEntity, run a few frames for
 * loading and then inspect the entity, its logic or the events it caused; the ship is driven
 * directly through OnInit, OnShow and OnUpdate. The rows and assets come from the fixture's
 * constructor and must be there before a show. Several tests rely on serial ids starting at -1 in
 * a new fixture, so an extra id drawn earlier in a test shifts the ones it names.
 */
#include <cmath>
#include <gtest/gtest.h>

#include <vector>

#include "../../common/GameFixture.h"
#include "engine/physics/Collider.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameEvents.h"
#include "game/world/City.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityParticle.h"
#include "game/world/Ship.h"
#include "game/world/Trigger.h"

namespace Marova {
namespace {

struct EntityModelTest : ::testing::Test {
    test::GameFixture game;

    // Three entity types but only one group row: City has its settings, while Particle is left
    // without a row on purpose for the group test.
    EntityModelTest() {
        game.AddRows("Entity",
                     "\t124\tCity\tCity\tBuild/City\tCity\n"
                     "\t604\tJianzhuLightParticle\tJianzhuLightParticle\tLight\tParticle\n"
                     "\t401\tCoreBomParticle\tCoreBomParticle\tBurst\tParticle\n");
        // 16, 30 and 2 are read back below as the group's capacity, expire time and priority.
        game.AddRows("EntityGroup", "\t6\tCity\t60\t16\t30\t2\n");
        game.WriteAsset("Assets/Main/Entities/Build/City.json",
                        R"({"name":"City","components":[{"type":"CapsuleCollider","radius":1,"height":2}],
                            "children":[{"name":"reach","components":[
                              {"type":"CapsuleCollider","isTrigger":true},{"type":"Trigger"}]}]})");
        game.WriteAsset("Assets/TX/Particles/Light.json", R"({"name":"Light"})");
        // Two systems of 2 s and 1 s, so that the auto-hide test can tell the longest from the
        // others.
        game.WriteAsset("Assets/TX/Particles/Burst.json",
                        R"({"name":"Burst","components":[{"type":"ParticleSystem","duration":2,"loop":false}],
                            "children":[{"name":"sparks","components":[{"type":"ParticleSystem","duration":1}]}]})");
    }

    // Only the layer matters to the callers, which pass the collider to the trigger by hand, so it
    // needs no position.
    engine::Collider* MakeCollider(int layer) {
        engine::GameObject* go = game.World().CreateGameObject("visitor");
        go->SetLayer(layer);
        return go->AddComponent<engine::SphereCollider>();
    }
};

// Drawn ids are negative and count down, so they cannot meet the fixed positive ids of the player
// and the transfer door.
TEST_F(EntityModelTest, SerialIdsCountDownFromMinusOne) {
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
    EXPECT_EQ(EntityExtension::PlayerEntityId(), 999);
    EXPECT_EQ(EntityExtension::TransferDoorEntityId(), 888);
}

TEST_F(EntityModelTest, ShowEntityResolvesAssetAndMakesTheGroupFromItsRow) {
    game.World().CreateGameObject("marker");
    auto data = std::make_shared<CityEntityData>(EntityExtension::GenerateSerialId(), 124, nullptr);
    data->m_buildId = 101;
    data->Position = {0, 50, 0};
    EntityExtension::ShowEntity<City>(data);
    EntityExtension::ShowEntity<City>(std::make_shared<EntityData>(-50, 555));  // no row: nothing
    data.reset();  // the show keeps its record alive
    game.Frames(2);

    framework::EntityGroup* group = GameEntry::Entity->GetEntityGroup("City");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Capacity(), 16);
    EXPECT_EQ(group->ExpireTime(), 30);
    EXPECT_EQ(group->Priority(), 2);
    // -1 is the first serial drawn in this test. The city's own light takes the next one, -2,
    // which is looked for further down.
    framework::Entity* city = EntityExtension::GetGameEntity(-1);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->EntityAssetName(), "Assets/Main/Entities/Build/City.json");
    EXPECT_FALSE(GameEntry::Entity->HasEntity(-50));
    auto* logic = static_cast<City*>(city->Logic());
    EXPECT_EQ(logic->TypeId(), 124);
    EXPECT_EQ(logic->getBuildId(), 101);
    EXPECT_EQ(city->GetGameObject()->Name(), "[Entity -1]");
    EXPECT_EQ(city->GetGameObject()->GetTransform()->LocalPosition(), engine::Vector3(0, 50, 0));
    // The city lights itself; the light group has no row and is made with zero settings.
    ASSERT_NE(GameEntry::Entity->GetEntityGroup("Particle"), nullptr);
    EXPECT_EQ(GameEntry::Entity->GetEntityGroup("Particle")->Capacity(), 0);
    EXPECT_TRUE(GameEntry::Entity->HasEntity(-2));
    EXPECT_EQ(EntityExtension::GetEntities(124).size(), 1u);
    EXPECT_EQ(EntityExtension::GetPlayerEntity(), nullptr);
}

TEST_F(EntityModelTest, ShowRecordsLiveWhileTheirShowDoes) {
    auto shown = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 604);
    auto cancelled = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 604);
    // Weak references watch the records without holding them. Both owners are moved into the
    // calls, as a copy kept here would hold the cancelled record alive.
    std::weak_ptr<EntityData> shownRef = shown, cancelledRef = cancelled;
    EntityExtension::ShowEntity<EntityParticle>(std::move(shown));
    EntityExtension::ShowEntity<EntityParticle>(std::move(cancelled));
    // -2 is the id of the second record. It must be hidden before the first frame runs, while its
    // asset is still on the way.
    GameEntry::Entity->HideEntity(-2);  // still loading: the show is dropped
    game.Frames(2);
    EntityExtension::ShowEntity<EntityParticle>(std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 604));
    EXPECT_FALSE(shownRef.expired());  // held by its logic
    EXPECT_TRUE(cancelledRef.expired());
}

TEST_F(EntityModelTest, OnlyTheHeroLayerReachesACity) {
    auto data = std::make_shared<CityEntityData>(EntityExtension::GenerateSerialId(), 124, nullptr);
    data->m_buildId = 102;
    EntityExtension::ShowEntity<City>(data);
    game.Frames(2);
    framework::Entity* city = EntityExtension::GetGameEntity(data->Id);
    ASSERT_NE(city, nullptr);
    Trigger* trigger = city->GetGameObject()->GetComponentInChildren<Trigger>(true);
    ASSERT_NE(trigger, nullptr);
    // The trigger sits on a child, so it carries the entity's id to lead back to the city.
    EXPECT_EQ(trigger->ownerEntiyId, data->Id);

    std::vector<std::pair<bool, int>> heard;  // (arrived, build id)
    GameEntry::Event->Subscribe(UserArriveBuildEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        heard.emplace_back(true, static_cast<const UserArriveBuildEventArgs&>(e).buildId);
    });
    GameEntry::Event->Subscribe(UserLeaveBuildEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        heard.emplace_back(false, static_cast<const UserLeaveBuildEventArgs&>(e).buildId);
    });
    engine::Collider* monster = MakeCollider(7);
    // Called directly, without physics, so the city's own layer check is all that can stop the
    // monster.
    trigger->OnTriggerEnter(monster);
    trigger->OnTriggerExit(monster);
    // Events need frames to arrive; without them the list would be empty even if the city had
    // reacted.
    game.Frames(2);
    EXPECT_TRUE(heard.empty());

    engine::Collider* hero = MakeCollider(6);
    trigger->OnTriggerEnter(hero);
    trigger->OnTriggerExit(hero);
    game.Frames(2);
    // One event each for arriving and leaving, in that order, both with the record's build id and
    // not the entity id.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, int>>{{true, 102}, {false, 102}}));

    // Hidden, it hears nothing more.
    GameEntry::Entity->HideEntity(city);
    EXPECT_FALSE(trigger->HasSubscribers());
}

TEST_F(EntityModelTest, ShipSailsBackAndForthAlongItsLane) {
    engine::GameObject* way = game.World().CreateGameObject("way");
    // The children's order gives the way point indices: 0 at x 0, 1 at x 10, 2 at x 20.
    for (float x : {0.f, 10.f, 20.f}) {
        engine::GameObject* p = game.World().CreateGameObject("p", way->GetTransform());
        p->GetTransform()->SetPosition({x, 100, 0});
    }
    engine::GameObject* go = game.World().CreateGameObject("ship");
    Ship* ship = go->AddComponent<Ship>();
    // The ship works on this record directly and moves its wayIdx, so the record must outlive the
    // updates.
    ShipEntityData data(-9, 126, way);
    data.Position = {0, 100, 0};
    ship->OnInit(nullptr);
    ship->OnShow(&data);

    std::vector<int> visited;
    // The limit of 2000 updates, 100 s of sailing, ends the loop if the ship gets stuck.
    for (int i = 0; i < 2000 && visited.size() < 5; ++i) {
        int before = data.wayIdx;
        ship->OnUpdate(0.05f, 0.05f);
        if (data.wayIdx != before) visited.push_back(data.wayIdx);
    }
    // The ship turns round at both ends: after 2 the index goes back to 1, and after 0 up again,
    // so it never leaves the range 0 to 2.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 0, 1}));

    // Standing exactly on its next way point (no distance left) is an arrival, not a NaN position.
    data.wayIdx = 0;
    // From index 0 going forward the next point is 1, at x 10, exactly where the ship is put. The
    // way left has length zero and so no direction to normalise.
    data.dir = true;
    go->GetTransform()->SetPosition({10, 100, 0});
    ship->OnUpdate(0.05f, 0.05f);
    EXPECT_EQ(data.wayIdx, 1);
    const engine::Vector3 at = go->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    // The turn is checked as well, since it would also suffer from a direction without length.
    const engine::Quaternion turn = go->GetTransform()->Rotation();
    EXPECT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z));
}

TEST_F(EntityModelTest, AutoHidingParticleKeepsItsForcedLifetime) {
    auto data = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), 401);
    // Far longer than either system, so the time of hiding shows which of the two was used.
    data->particleLoopTime = 60;
    EntityExtension::ShowEntity<EntityParticleAutoHide>(data);
    game.Frame(0.25f);
    auto* logic = static_cast<EntityParticleAutoHide*>(EntityExtension::GetGameEntity(data->Id)->Logic());
    EXPECT_EQ(logic->hideTime, 60);
    game.Frames(235, 0.25f);  // 59 s: long past the systems' 2 s
    EXPECT_TRUE(GameEntry::Entity->HasEntity(data->Id));
    // 61 s in all since the show, just past the forced 60.
    game.Frames(8, 0.25f);
    EXPECT_FALSE(GameEntry::Entity->HasEntity(data->Id));

    // Without a forced lifetime the longest system decides.
    auto plain = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), 401);
    EntityExtension::ShowEntity<EntityParticleAutoHide>(plain);
    game.Frame(0.25f);
    ASSERT_TRUE(GameEntry::Entity->HasEntity(plain->Id));
    // The systems last 2 s and 1 s; the child's shorter one must not end the burst early.
    EXPECT_EQ(static_cast<EntityParticleAutoHide*>(EntityExtension::GetGameEntity(plain->Id)->Logic())->hideTime, 2);
}

TEST_F(EntityModelTest, ParticleFollowsOnlyWithAFollowerRecord) {
    engine::GameObject* target = game.World().CreateGameObject("target");
    target->GetTransform()->SetPosition({5, 60, 0});
    // Both particles use the same logic and type; only the kind of record differs.
    auto follower = std::make_shared<EntityDataFollower>(EntityExtension::GenerateSerialId(), 604);
    follower->Follow = target->GetTransform();
    follower->Offset = {0, 1, 0};
    EntityExtension::ShowEntity<EntityParticle>(follower);
    auto plain = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(), 604);
    EntityExtension::ShowEntity<EntityParticle>(plain);
    game.Frames(3);
    // The target's height of 60 plus the offset of 1. The plain particle stays at the origin, its
    // record's default position.
    EXPECT_EQ(EntityExtension::GetGameEntity(follower->Id)->GetGameObject()->GetTransform()->Position(),
              engine::Vector3(5, 61, 0));
    EXPECT_EQ(EntityExtension::GetGameEntity(plain->Id)->GetGameObject()->GetTransform()->Position(),
              engine::Vector3(0));
}

}  // namespace
}  // namespace Marova
